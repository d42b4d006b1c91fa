#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string_view>

#include "qzkivolibrary/core/Callback.hpp"
#include "qzkivolibrary/core/Startable.hpp"

namespace engine {
class Node;
}

namespace qz {

class QZContentStack;
class Screen;

/// A screen that is pushed by a path that is data. Define one with `QZRequire::define<ScreenModule>`.
using ScreenModule = std::function<std::shared_ptr<Screen>(QZContentStack&)>;

struct LoadingConfig {
    double loadingTime = 5000;
    /// Where the loading object goes; by default 100 units below the centre.
    std::optional<double> loadingX{};
    std::optional<double> loadingY{};
    /// Makes the loading object, in place of the library's own. One built as a game object runs with the
    /// screen.
    std::function<Built<engine::Node>()> loadingBuilder{};
    /// Runs once the loading screen has left its stack.
    Callback<> callback{};
};

/// How the stacks find the loading screen, which lives above them: it is defined as this module at
/// `kLoadingScreenPath`.
using LoadingScreenModule = std::function<std::shared_ptr<Screen>(QZContentStack&, LoadingConfig)>;

inline constexpr std::string_view kLoadingScreenPath =
    "qzkivolibrary.QZContents.QZContentLoading.QZContentLoading";

}  // namespace qz
