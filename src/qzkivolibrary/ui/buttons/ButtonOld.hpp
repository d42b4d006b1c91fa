#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "qzkivolibrary/ui/buttons/ButtonBase.hpp"
#include "qzkivolibrary/ui/buttons/ButtonPair.hpp"
#include "qzkivolibrary/ui/buttons/ExtraContent.hpp"
#include "qzkivolibrary/ui/sheets/SheetPaths.hpp"
#include "qzkivolibrary/ui/text/PlainTextParams.hpp"
#include "qzkivolibrary/ui/text/Text.hpp"

namespace qz {

struct ButtonOldStyle {
    /// Frames of `sheet`, or else image files of `width` by `height`.
    std::string defaultImage{};
    std::string overImage{};
    SheetPaths sheet{};
    std::optional<double> width{};
    std::optional<double> height{};
    std::string font{engine::Fonts::kDefault};
    double fontSize = 12;
    /// With an `over` colour each look has a label of its own; without, one label lies over both.
    ButtonPair<engine::Color> labelColor{engine::kBlack};
    double labelWidth = 0;
    TextAlign labelAlign = TextAlign::Left;
    double labelXOffset = 0;
    double labelYOffset = 0;
    std::optional<double> pressedLabelXOffset{};
    std::optional<double> pressedLabelYOffset{};
};

struct ButtonOldConfig {
    ButtonOldStyle style{};
    std::string label{};
    ExtraContent extraContent{};
    /// These replace the swapping of the two images.
    ButtonLook pressEffect{};
    ButtonLook releaseEffect{};
    ButtonHook onPress{};
    ButtonHook onRelease{};
    ButtonHook onReleaseOutBounds{};
    ButtonHook onCrossToInBounds{};
    ButtonHook onCrossToOutBounds{};
    ButtonHook onEvent{};
    /// The touch size; by default that of the pressed look.
    std::optional<double> width{};
    std::optional<double> height{};
};

/// A look that swaps a released image for a pressed one.
class ButtonBaseOld : public ButtonBase {
public:
    using Config = ButtonOldConfig;

    ButtonBaseOld(const UiContext& ui, Config config);

    [[nodiscard]] engine::Group& released() const { return *released_; }
    [[nodiscard]] engine::Group& pressed() const { return *pressed_; }
    /// The default label, then the pressed look's if it has its own.
    [[nodiscard]] const std::vector<TextPtr>& labels() const { return labels_; }
    void setLabel(std::string_view text);

private:
    void addImages(const UiContext& ui, const ButtonOldStyle& style);
    void addExtraContent(const ExtraContent& extra);
    void addLabels(const UiContext& ui, const ButtonOldStyle& style, const std::string& text);
    void showPressed(bool isPressed);

    engine::GroupPtr released_;
    engine::GroupPtr pressed_;
    engine::GroupPtr overlay_;  // shows in both looks
    std::vector<TextPtr> labels_;
};

using ButtonOld = ButtonOf<ButtonBaseOld>;

}  // namespace qz
