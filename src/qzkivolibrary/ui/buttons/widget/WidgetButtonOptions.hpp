#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "engine/display/ImageSheet.hpp"
#include "engine/render/Fonts.hpp"
#include "qzkivolibrary/core/Callback.hpp"
#include "qzkivolibrary/ui/buttons/ButtonPair.hpp"
#include "qzkivolibrary/ui/buttons/ExtraContent.hpp"

namespace qz {

class WidgetButton;

/// A frame for each of a button's two states; either may be left out.
template <class Frame>
struct FramePair {
    std::optional<Frame> normal{};
    std::optional<Frame> over{};
};

/// The pieces of a nine-slice look, row by row from the top left.
template <class Frame>
using NineSlice = std::array<FramePair<Frame>, 9>;

struct WidgetButtonEvent : engine::TouchEvent {
    WidgetButton& button;
    bool withinBounds = false;
};

/// With `onEvent` alone, that hears every event, and a release outside as a cancellation. With `onEvent` and
/// either of `onPress` and `onRelease`, nothing is called at all.
struct WidgetButtonCallbacks {
    Callback<const WidgetButtonEvent&> onPress{};
    /// Also runs when the touch is cancelled inside the button.
    Callback<const WidgetButtonEvent&> onRelease{};
    Callback<const WidgetButtonEvent&> onDrag{};
    Callback<const WidgetButtonEvent&> onEvent{};
};

/// How a widget button's label is set. What is left out comes from the theme.
struct WidgetLabelStyle {
    std::optional<std::string> font{};
    std::optional<double> fontSize{};
    /// Black, and white while pressed, by default.
    std::optional<ButtonPair<engine::Color>> labelColor{};
    ButtonPair<engine::Vec2> labelScale{{1, 1}};
    /// The box that the text wraps in.
    std::optional<double> labelWidth{};
    std::optional<double> labelHeight{};
    /// Both within that box and on the button; centred by default.
    std::optional<engine::TextAlign> labelAlign{};
    double labelXOffset = 0;
    double labelYOffset = 0;
    bool emboss = false;
};

struct WidgetShapeStyle {
    /// "rect", "rectangle", "roundedRect", "roundedRectangle", "circle" or "polygon", in any letter case. Any
    /// other name gives a rectangle of 150 by 50.
    std::string shape{};
    double cornerRadius = 4;
    double radius = 50;
    std::vector<engine::Vec2> vertices{{-20, -25}, {20, 0}, {-20, 25}};
    std::optional<ButtonPair<engine::Color>> fillColor{};
    std::optional<ButtonPair<engine::Color>> strokeColor{};
    double strokeWidth = 0;
};

/// The look follows from what is given: `textOnly`, a shape, two frames, two files or all of the nine slices.
struct WidgetButtonOptions {
    std::string id = "widget_button";
    /// The top-left corner, unless both `x` and `y` give the centre.
    double left = 0;
    double top = 0;
    std::optional<double> x{};
    std::optional<double> y{};
    /// The two-frame and the text looks have sizes of their own.
    std::optional<double> width{};
    std::optional<double> height{};
    bool isEnabled = true;

    std::string label{};
    WidgetLabelStyle labelStyle{};

    bool textOnly = false;
    WidgetShapeStyle shapeStyle{};
    /// Among the resources. A shape is replaced by `overFile` while it is pressed.
    std::string defaultFile{};
    std::string overFile{};
    engine::ImageSheetPtr sheet{};
    FramePair<std::size_t> frames{};
    NineSlice<std::size_t> slices{};

    ExtraContent extraContent{};
    WidgetButtonCallbacks callbacks{};
};

}  // namespace qz
