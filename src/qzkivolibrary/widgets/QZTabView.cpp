/*
 * Builds a strip of tabs and a content area, and swaps the content when a tab is released. Each
 * tab is a state button with a normal and a selected look. The normal look's release leads to
 * `setContentIndex`, which asks the callback for content, updates the tabs and then replaces what
 * was shown. The constructor takes the same path for the initial tab, so the content callbacks can
 * run before it returns.
 */
#include "qzkivolibrary/widgets/QZTabView.hpp"

#include <utility>

#include "engine/Engine.hpp"
#include "qzkivolibrary/media/QZAudio.hpp"
#include "qzkivolibrary/ui/UiContext.hpp"
#include "qzkivolibrary/ui/style/QZStyle.hpp"

namespace qz {
namespace {

/// The look's own keys, with what `extra` has where they are empty.
ButtonParams filledIn(ButtonParams look, const ButtonParams& extra) {
    if (look.label.empty()) look.label = extra.label;
    look.id = extra.id;
    look.width = look.width ? look.width : extra.width;
    look.height = look.height ? look.height : extra.height;
    look.labelWidth = look.labelWidth ? look.labelWidth : extra.labelWidth;
    look.labelHeight = look.labelHeight ? look.labelHeight : extra.labelHeight;
    look.labelAlign = look.labelAlign ? look.labelAlign : extra.labelAlign;
    look.extraContent = extra.extraContent;
    look.styleSheet = extra.styleSheet;
    // The normal look arrives with its own release callback, which therefore wins over the one in
    // `extra`; the selected look arrives without one.
    if (!look.callbacks.onRelease) look.callbacks.onRelease = extra.callbacks.onRelease;
    look.callbacks.onPress = extra.callbacks.onPress;
    look.callbacks.onDrag = extra.callbacks.onDrag;
    return look;
}

// Flags rather than numbers, so that the state button looks them up by name and not by position.
constexpr bool kNormal = false;
constexpr bool kSelected = true;

}  // namespace

QZTabView::QZTabView(const UiContext& ui, QZAudio& audio, TabViewParams params)
    : Group(ui.engine.display), params_(std::move(params)) {
    contentView_ = newView(ui, params_.contentViewParams);
    buttonView_ = newView(ui, params_.buttonViewParams);
    // On equal values the tabs lie above, since the view inserted last is in front.
    const auto above = params_.buttonViewParams.zIndex >= params_.contentViewParams.zIndex;
    insert(above ? *contentView_ : *buttonView_);
    insert(above ? *buttonView_ : *contentView_);
    // The views must exist by now, as the tabs go into the button view, and the tabs must exist
    // before the initial content marks one of them.
    layOutTabs(ui, audio);
    setContentIndex(params_.initialContentIndex);
}

std::shared_ptr<engine::Group> QZTabView::newView(const UiContext& ui, const TabViewParams::View& params) {
    auto view = engine::makeNode<engine::Group>(display());
    view->setPosition({params.x, params.y});
    if (params.backgroundImage) {
        const auto background = view->insert(ui.style.newImage(params.backgroundImage));
        background->setAnchor({0, 0});
        background->setPosition({});
    }
    return view;
}

void QZTabView::layOutTabs(const UiContext& ui, QZAudio& audio) {
    engine::Vec2 position{};
    for (std::size_t index = 0; index < params_.buttons.size(); ++index) {
        const auto& tab = params_.buttons[index];
        ButtonParams normal{.style = tab.defaultStyle, .label = tab.label};
        // Holds `audio` by reference, so it must outlive the tabs.
        normal.callbacks.onRelease = [this, &audio, sound = tab.sound, index] {
            if (sound) audio.playSound(sound);
            setContentIndex(index);
        };
        ButtonParams selected{.style = tab.selectedStyle, .label = tab.label};
        auto button =
            newStateButton(ui, {.states = {{filledIn(std::move(normal), tab.defaultParams), kNormal},
                                           {filledIn(std::move(selected), tab.selectedParams), kSelected}},
                                .initialState = index == params_.initialContentIndex});
        button->setAnchor({0, 0});
        button->setPosition(position);
        buttonView_->insert(button);

        // The offset is added in every orientation. With an offset of 5 across and tabs 100 wide
        // in a horizontal strip, the tabs start at 0, 105 and 210.
        position = position + params_.buttonOffset;
        if (params_.buttonViewParams.orientation == TabViewParams::Orientation::Horizontal) {
            position.x += button->contentWidth();
        } else if (params_.buttonViewParams.orientation == TabViewParams::Orientation::Vertical) {
            position.y += button->contentHeight();
        }
        buttons_.push_back(std::move(button));
    }
}

void QZTabView::setContentIndex(std::size_t index) {
    if (!params_.contentCallback) return;
    // Asked for before anything changes, so a null answer leaves the current tab and content
    // untouched.
    auto content = params_.contentCallback(index);
    if (!content) return;
    deselectAllButtons(index);
    insertTabViewContent(content);
}

void QZTabView::deselectAllButtons(std::optional<std::size_t> selectedIndex) {
    for (std::size_t index = 0; index < buttons_.size(); ++index) {
        if (index == selectedIndex) {
            // Changes only the drawing order; the place in `buttons_` still matches the tab's
            // index.
            buttons_[index]->toFront();
            buttons_[index]->setState(kSelected);
        } else {
            buttons_[index]->setState(kNormal);
        }
    }
}

void QZTabView::insertTabViewContent(const engine::NodePtr& content) {
    // The old content goes first, so `onRemove` runs before `onInsert`. The new content must not
    // be null.
    removeTabViewContent();
    if (!params_.ignoreReferencePoint) content->setAnchor({0, 0});
    content->setPosition({});
    contentView_->insert(*content);
    content_ = content;
    if (params_.callbacks.onInsert) params_.callbacks.onInsert(*this, *content);
}

void QZTabView::removeTabViewContent() {
    // Cleared before the callback runs, so `getContent` already gives null there and a nested
    // removal does nothing. The local pointer keeps the node alive meanwhile.
    const auto content = std::exchange(content_, {});
    if (!content) return;
    if (params_.callbacks.onRemove) params_.callbacks.onRemove(*this, *content);
    // The callback may have removed the node itself.
    if (!content->isRemoved()) content->removeSelf();
}

}  // namespace qz
