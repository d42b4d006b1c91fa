/*
 * Builds a shop card as one button around a skeleton rig, with a coloured holder that the rig asks
 * for by name. A subclass calls addButton while it is constructed; the rig, its attachments and
 * the holder then come to life when the cell starts. A tap passes through shopTakesInput before it
 * reaches the subclass's onTapped.
 */
#include "taffyton/screens/shop/ShopCell.hpp"

#include <algorithm>
#include <string>
#include <utility>

#include "engine/Engine.hpp"
#include "qzkivolibrary/skeletal/QZSkeleton.hpp"
#include "qzkivolibrary/skeletal/SkeletalContext.hpp"
#include "qzkivolibrary/ui/paging/DragController.hpp"
#include "qzkivolibrary/ui/style/QZStyle.hpp"
#include "taffyton/screens/shop/ContentShopHub.hpp"
#include "taffyton/screens/shop/ContentShopStylesheet.hpp"

namespace taffyton {

void OwnColorsGroup::draw(engine::DrawList& list, const engine::DrawState& state) const {
    // A plain group's drawing multiplies the children by the tint, which is what darkens them.
    Group::draw(list, state);  // NOLINT(bugprone-parent-virtual-call)
}

void squeezeTo(engine::Node& text, double maxWidth) {
    // A text 150 wide with a limit of 100 is scaled to 2/3, and one 80 wide stays at 1. A width of
    // 0 divides to infinity under a positive limit, so that also gives 1.
    text.setXScale(std::min(1.0, maxWidth / text.width()));
}

ShopCell::ShopCell(const qz::SkeletalContext& context, const ContentStacks& stacks)
    : Group(context.engine.display),
      GameObject(context),
      context_(context),
      stacks_(stacks),
      holderBase_(context.style.newImage(shopStyles().image.holderBase)) {}

// Must run before button() is used, since that dereferences the pointer set here.
engine::GroupPtr ShopCell::addButton(std::string_view rigFile, qz::CustomAttachmentConfigs attachments,
                                     const qz::DragController& pager) {
    // This builder runs later, on start, so it captures the cell rather than anything local. The
    // base goes in before the top, which is drawn over it.
    attachments.group["holderitem"] = [this](qz::QZSkeleton&) {
        auto holder = engine::makeNode<OwnColorsGroup>(display());
        holder->insert(holderBase_);
        holder->insert(context_.style.newImage(shopStyles().image.holderTop));
        return holder;
    };
    const std::string folder(ContentShopStylesheet::kResourcesFolder);
    const auto contents = engine::makeNode<qz::TintGroup>(display(), qz::TintGroup::Tints::NoText);
    // Adding the rig to the group displays it; inserting it as a game object as well is what
    // starts and stops it with the cell.
    gameObject_insert(*contents->add<qz::QZSkeleton>(
        context_,
        qz::SkeletonConfig{.json = folder + std::string(rigFile),
                           .baseImageSheetFolder = folder,
                           .animationStates = {{.animations = {"idle"}}},
                           .customAttachmentConfigs = std::move(attachments),
                           .callbacks = {.onStart = [](auto& rig) { rig.setAnimationByName("idle"); }}}));

    // The stacks are asked at the moment of the tap, not when the button is made, so a card
    // already on screen stops reacting as soon as the shop takes no input.
    const auto tap = [this] {
        if (shopTakesInput(stacks_)) onTapped();
    };
    // The contents lambda refers to a local variable, so it is valid just while this call runs.
    button_ = insert(qz::ButtonBasic::create(context_, {.contents = [&] { return contents; },
                                                        .onRelease = tap,
                                                        .onEvent = pager.newTouchListenerForButtons(),
                                                        .width = 100,
                                                        .height = 180}));
    return contents;
}

// Works before the cell has started too: holderBase_ exists from the constructor on, and the
// builder later puts that same node into the holder.
void ShopCell::setHolderColor(const engine::Color& color) {
    holderBase_->setFillColor(color);
}

}  // namespace taffyton
