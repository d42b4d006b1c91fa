#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "qzkivolibrary/ui/buttons/widget/WidgetButton.hpp"
#include "qzkivolibrary/ui/style/StyleRef.hpp"

namespace qz {

class StyleSheet;
struct UiContext;

/// With a sheet, this is a two-frame button when it names both images, and a nine-slice button otherwise.
struct ButtonStyle {
    static constexpr std::string_view kKind = "buttons";

    std::string defaultImage{};
    std::string overImage{};
    SheetPaths sheet{};
    NineSlice<std::string> sliceImages{};
    /// A two-frame button has the size of its default frame instead.
    std::optional<double> width{};
    std::optional<double> height{};
    /// Takes the current locale's copy of the sheet when that has both images.
    bool localize = false;

    // Handed to the button as they are.
    WidgetLabelStyle labelStyle{};
    bool isEnabled = true;
    bool textOnly = false;
    WidgetShapeStyle shapeStyle{};
    std::string defaultFile{};
    std::string overFile{};
};

struct ButtonParams {
    StyleRef<ButtonStyle> style = kFirstStyle;
    std::string id = "bt";
    std::string label{};
    double x = 0;
    double y = 0;
    /// These four win over the style's.
    std::optional<double> width{};
    std::optional<double> height{};
    std::optional<double> labelWidth{};
    std::optional<double> labelHeight{};
    /// `newButton` ignores the style's.
    std::optional<engine::TextAlign> labelAlign{};
    ExtraContent extraContent{};
    WidgetButtonCallbacks callbacks{};
    /// Where a style id is looked up, in place of the default stylesheet.
    const StyleSheet* styleSheet = nullptr;
};

/// Loads the style's sheet and turns its frame names into indexes. Throws for a frame that the sheet lacks.
[[nodiscard]] WidgetButtonOptions getButtonParamsForStyle(const UiContext& ui,
                                                          const StyleRef<ButtonStyle>& style,
                                                          const StyleSheet* styleSheet = nullptr);

/// The options of the style with the id, label, extra content and callbacks of `params`.
[[nodiscard]] WidgetButtonOptions getButtonParams(const UiContext& ui, const ButtonParams& params);

/// A button centred on `x`, `y`, in no group yet.
[[nodiscard]] std::shared_ptr<WidgetButton> newButton(const UiContext& ui, const ButtonParams& params);

}  // namespace qz
