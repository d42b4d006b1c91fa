#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/base/Handle.hpp"
#include "qzkivolibrary/core/Json.hpp"
#include "qzkivolibrary/core/Signal.hpp"

namespace engine {
class Engine;
}

namespace qz {

class QZNotification;

/// Posted with the table that the link which opened the app carried: an empty one when it carried none.
inline const Signal<void(const Json& params)> kApplicationOpenedFromURL{"kApplicationOpenedFromURL"};

/// Carries a table in a link to an app's URL scheme, "<scheme>://quillmarkgames/data;<escaped JSON>", and
/// reads it back from the link that opened this app. It checks nothing: whoever acts on the table first
/// asks `QZDataAuth` whether it is authentic.
class QZURLSchemeHandler {
public:
    QZURLSchemeHandler(engine::Engine& engine, QZNotification& bus);
    QZURLSchemeHandler(const QZURLSchemeHandler&) = delete;
    QZURLSchemeHandler& operator=(const QZURLSchemeHandler&) = delete;
    ~QZURLSchemeHandler();

    [[nodiscard]] static std::string buildURL(std::string_view scheme, const Json& params);
    [[nodiscard]] static std::string buildURL(std::string_view scheme);

    /// What the last link that opened the app carried.
    [[nodiscard]] const Json& params() const { return *params_; }

private:
    void onOpened(std::string_view url);

    QZNotification& bus_;
    std::unique_ptr<Json> params_;
    engine::Handle opened_;
};

}  // namespace qz
