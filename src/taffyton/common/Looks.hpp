#pragma once

#include <functional>
#include <memory>
#include <string_view>

#include "engine/display/Group.hpp"
#include "qzkivolibrary/ui/buttons/ButtonBasic.hpp"
#include "qzkivolibrary/ui/style/ImageStyles.hpp"

namespace qz {
struct UiContext;
}

namespace taffyton {

/// The contents of a button: a group that holds the image, moved by `offset`. Tinting the group spares any
/// label that is put into it.
[[nodiscard]] engine::GroupPtr buttonContents(const qz::UiContext& ui, const qz::ImageStyle& image,
                                              engine::Vec2 offset = {});
/// The same for a button's configuration, which makes its contents itself.
[[nodiscard]] std::function<engine::NodePtr()> buttonBuilder(const qz::UiContext& ui, qz::ImageStyle image,
                                                             engine::Vec2 offset = {});

/// A button that cannot be used ignores touches, and is grey, dim and a little smaller.
void setButtonEnabled(qz::ButtonBasic& button, bool enabled);

/// Narrows `node` until it fits `width`, and answers the horizontal scale that took.
double squeezeToWidth(engine::Node& node, double width);

/// Drains or restores the colour of everything in `node` but its texts.
void applyGreyscale(engine::Node& node, bool greyscale);

/// Masks `node` with an image file of the resources, which is as large in units whatever the screen.
void setMask(engine::Node& node, std::string_view file);

}  // namespace taffyton
