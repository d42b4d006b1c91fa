#pragma once

#include <functional>
#include <limits>
#include <optional>
#include <string>

#include "engine/display/Group.hpp"
#include "engine/time/Easing.hpp"
#include "qzkivolibrary/core/GameObject.hpp"
#include "qzkivolibrary/ui/style/TextStyles.hpp"
#include "qzkivolibrary/ui/text/Text.hpp"

namespace qz {
struct UiContext;
}

namespace taffyton {

/// How a number label counts to a new value.
struct CountSettings {
    double speed = 1000;  ///< a millisecond
    double maxTime = std::numeric_limits<double>::infinity();
    std::optional<double> time{};  ///< wins over the speed
    double delay = 0;
    engine::Easing transition = engine::easing::outQuad;
};

/// A whole number that counts to each new value, and is squeezed when it grows too wide.
class UpdatableText final : public engine::Group, public qz::GameObject {
public:
    struct Config {
        qz::TextParams text;
        double maxWidth = std::numeric_limits<double>::infinity();
        /// Is given a whole number. Plain digits when empty.
        std::function<std::string(double)> format{};
    };

    UpdatableText(const qz::UiContext& ui, Config config);

    /// The number on show, which during a count is not a whole one.
    [[nodiscard]] double getValue() const { return value_; }
    void setValueWithoutAnimation(double value);
    /// Replaces a count that is running.
    void setValue(double value, const CountSettings& settings = {});

private:
    Config config_;
    qz::TextPtr text_;
    double value_ = 0;
};

}  // namespace taffyton
