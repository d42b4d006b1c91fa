#pragma once

#include <memory>

#include "qzkivolibrary/ui/buttons/widget/WidgetButtonOptions.hpp"

namespace qz {

enum class WidgetLookKind { None, Text, Vector, ImageFiles, ImageSheet, NineSlice };

/// The pictures beneath a widget button's label. They lie in the button, with their top-left corner at its
/// origin.
class WidgetLook {
public:
    virtual ~WidgetLook() = default;

    virtual void show(bool over) = 0;
    virtual void setFillColor(const engine::Color& color) = 0;
    virtual void setStrokeColor(const engine::Color&) {}

    /// The label is centred on this box, or aligned against one of its sides.
    [[nodiscard]] virtual engine::Box labelArea() const = 0;
    /// Where the origin of the extra content goes.
    [[nodiscard]] virtual engine::Vec2 extraContentOrigin() const { return labelArea().center(); }
    /// What a held touch must stay on, if that is less than the whole button.
    [[nodiscard]] virtual const engine::Node* boundsObject() const { return nullptr; }
};

/// Builds the look in `button`, from options that have been checked. Null for the looks without pictures.
[[nodiscard]] std::unique_ptr<WidgetLook> newWidgetLook(WidgetLookKind kind, engine::Group& button,
                                                        const WidgetButtonOptions& options);

}  // namespace qz
