#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "qzkivolibrary/services/ServicesConfig.hpp"

namespace qz {

class QZContentStack;
struct QZContentFeedbackStylesheet;
struct QZContentRatingStylesheet;

/// The default stylesheet, a given one, or the path of a module that is localised first.
template <class Stylesheet>
using StylesheetRef = std::variant<std::monostate, std::shared_ptr<const Stylesheet>, std::string>;

/// Localisation keys or plain texts.
struct ErrorAlert {
    std::string title{};
    std::string message{};
    std::string button = "Close";
};

struct RatingParams {
    RateAlert rateAlert{};
    StylesheetRef<QZContentRatingStylesheet> stylesheet{};
};

/// Opens the rating screen.
struct RateAction {
    RatingParams params{};
};
/// Thanks the player in an alert, which counts as declining to rate.
struct ThankAction {};
/// Opens the store without asking.
struct DirectRate {};

/// What follows a vote, once the screening screen has left its stack. A function is given that stack.
using StarAction = std::variant<RateAction, ThankAction, DirectRate, std::function<void(QZContentStack&)>>;

struct Star {
    std::string label{};
    StarAction action{};
};

struct FeedbackParams {
    StylesheetRef<QZContentFeedbackStylesheet> stylesheet{};
    std::optional<std::string> title{};
    /// By default five, of which the upper two lead on to the rating screen.
    std::optional<std::vector<Star>> stars{};
};

[[nodiscard]] std::vector<Star> defaultStars();
/// The first stylesheet that a star gives to the rating screen; the default one when none does.
[[nodiscard]] StylesheetRef<QZContentRatingStylesheet> customRatingStylesheet(const std::vector<Star>& stars);

}  // namespace qz
