#pragma once

#include <memory>
#include <string_view>

#include "qzkivolibrary/core/GameObject.hpp"
#include "qzkivolibrary/skeletal/SkeletonConfig.hpp"
#include "qzkivolibrary/ui/buttons/ButtonBasic.hpp"
#include "qzkivolibrary/ui/sheets/QZGraphicsUtils.hpp"

namespace qz {
class DragController;
struct SkeletalContext;
}  // namespace qz

namespace taffyton {

class ContentStacks;

/// Holds pictures that have colours of their own, which a pressed button must darken rather than replace.
class OwnColorsGroup final : public qz::SelfTintingGroup {
public:
    using SelfTintingGroup::SelfTintingGroup;

private:
    void applyFillColor(const engine::Color&) override {}
    void draw(engine::DrawList& list, const engine::DrawState& state) const override;
};

/// Narrows `text` to `maxWidth`, if it is wider.
void squeezeTo(engine::Node& text, double maxWidth);

/// A card of the shop's table, laid out by a rig. The whole card is one button.
class ShopCell : public engine::Group, public qz::GameObject {
public:
    [[nodiscard]] qz::ButtonBasic& button() const { return *button_; }

protected:
    /// `stacks` tell whether the shop takes a tap.
    ShopCell(const qz::SkeletalContext& context, const ContentStacks& stacks);

    /// For the constructor. Adds the "holderitem" to `attachments`, whose builders run when the cell starts.
    /// Answers the button's contents. A drag that begins on the button goes to `pager`.
    engine::GroupPtr addButton(std::string_view rigFile, qz::CustomAttachmentConfigs attachments,
                               const qz::DragController& pager);
    void setHolderColor(const engine::Color& color);

    /// Runs only while `shopTakesInput`.
    virtual void onTapped() = 0;

private:
    const qz::SkeletalContext& context_;
    const ContentStacks& stacks_;
    engine::NodePtr holderBase_;
    std::shared_ptr<qz::ButtonBasic> button_;
};

}  // namespace taffyton
