/*
 * A common base holds everything that a notice shows, and the three final classes add only a path
 * and a constructor that fills the notice in.
 */
#pragma once

#include <string_view>

#include "taffyton/screens/popups/LayoutPopup.hpp"

namespace taffyton {

/// Tells the player why something cannot be built, and offers no way out.
class NotEnoughPopup : public LayoutPopup {
protected:
    // Everything in which the notices differ, protected so that derived constructors can build
    // one.
    struct Notice {
        Layout layout;
        std::string title;
        // Carries its own style and width, unlike the title.
        qz::TextParams text;
        // Applies whenever a constructor leaves the field out.
        std::string okLabel = "Okay";
    };

    NotEnoughPopup(qz::QZContentStack& stack, const ScreenKit& kit, qz::QZAds& ads, Notice notice);

private:
    void describeBody(qz::CustomAttachmentConfigs& body) override;

    // Held by value, because the constructors pass a temporary and describeBody reads it later.
    Notice notice_;
};

class NotEnoughCastleLevelPopup final : public NotEnoughPopup {
public:
    static constexpr std::string_view kPath = "Screens.Popups.NotEnoughCastleLevelPopup";
    NotEnoughCastleLevelPopup(qz::QZContentStack& stack, const ScreenKit& kit, qz::QZAds& ads);
};

class NotEnoughSpacePopup final : public NotEnoughPopup {
public:
    static constexpr std::string_view kPath = "Screens.Popups.NotEnoughSpacePopup";
    NotEnoughSpacePopup(qz::QZContentStack& stack, const ScreenKit& kit, qz::QZAds& ads);
};

class NotEnoughXPLevelPopup final : public NotEnoughPopup {
public:
    static constexpr std::string_view kPath = "Screens.Popups.NotEnoughXPLevelPopup";
    NotEnoughXPLevelPopup(qz::QZContentStack& stack, const ScreenKit& kit, qz::QZAds& ads);
};

}  // namespace taffyton
