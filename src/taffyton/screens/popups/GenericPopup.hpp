#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "taffyton/screens/bases/PopupBase.hpp"

namespace taffyton {

/// A title, a picture, a text and an "OK" button, any of which may be left out.
class GenericPopup : public PopupBase {
public:
    static constexpr std::string_view kPath = "Screens.Popups.Generic";

    struct Params {
        double width = 250;
        double height = 180;
        std::optional<qz::TextParams> title{};
        qz::ImageSource image{};
        double imageY = 0;
        std::optional<qz::TextParams> description{};
        bool noOkButton = false;
        /// Runs after a close by the button only. `callbacks.onExitComplete` runs after the back key too.
        Callback onClose{};
        AnimationCallbacks callbacks{};
    };

    GenericPopup(qz::QZContentStack& stack, const ScreenKit& kit, Params params);

private:
    void buildBody(engine::Group& boxGroup) override;

    Params params_;
};

/// The game's two kinds of message, in which the builders bring good news or bad.
[[nodiscard]] GenericPopup::Params thankYouMessage(std::string description, double textWidth = 230);
[[nodiscard]] GenericPopup::Params sadMessage(std::string title, std::string description);

/// Opens a message on `popups`, the popups' stack.
void showMessage(qz::QZContentStack& popups, const ScreenKit& kit, GenericPopup::Params message);

/// Says "Loading..." until it is finished. Do the work in `callbacks.onEnterComplete`.
class LoadingPopup final : public GenericPopup {
public:
    static constexpr std::string_view kPath = "Screens.Popups.Loading";

    struct Params {
        AnimationCallbacks callbacks{};
    };

    LoadingPopup(qz::QZContentStack& stack, const ScreenKit& kit, Params params);
};

}  // namespace taffyton
