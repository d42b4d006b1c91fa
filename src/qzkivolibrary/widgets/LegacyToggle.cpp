/*
 * Builds a group of image buttons in which a release hides the button, shows the next and then
 * runs the callback for that image. The only state is the visibility of the children, which are
 * found by position, so a child's place in the group must stay equal to its image's index.
 */
#include "qzkivolibrary/widgets/LegacyToggle.hpp"

#include "engine/Engine.hpp"
#include "qzkivolibrary/core/Assert.hpp"
#include "qzkivolibrary/ui/UiContext.hpp"
#include "qzkivolibrary/ui/legacy/QZUI.hpp"

namespace qz {
namespace {

// A list shorter than the images gives an empty callback instead of a read past its end.
Callback<> entryOf(const std::vector<Callback<>>& callbacks, std::size_t index) {
    return index < callbacks.size() ? callbacks[index] : Callback<>();
}

}  // namespace

engine::GroupPtr newLegacyToggle(const UiContext& ui, const LegacyToggleParams& params) {
    const std::size_t count = params.buttons.size();
    check(count >= 2, "ERROR : QZStateButton : new - a toggle needs at least two images");
    check(params.buttonsOver.size() >= count, "ERROR : QZStateButton : new - each image needs a pressed one");

    auto toggle = std::make_shared<engine::Group>(ui.engine.display);
    for (std::size_t index = 0; index < count; ++index) {
        const auto onPress = [callback = entryOf(params.onPressArray, index)](const engine::TouchEvent&) {
            callback();
            return true;
        };
        // The last image leads back to the first: of three, index 2 gives (2 + 1) % 3 = 0. The
        // group is captured by reference, as it owns the button that holds this closure; a shared
        // pointer would close a cycle.
        const auto onRelease = [&group = *toggle, index, next = (index + 1) % count,
                                callback = entryOf(params.onReleaseArray, index)](const engine::TouchEvent&) {
            group.children().at(index)->setVisible(false);
            group.children().at(next)->setVisible(true);
            callback();
            return true;
        };
        toggle
            ->insert(ui.legacyUi.newButton({.defaultSrc = params.buttons[index],
                                            .overSrc = params.buttonsOver[index],
                                            .onPress = onPress,
                                            .onRelease = onRelease}))
            ->setVisible(index == params.defaultVisible);
    }
    return toggle;
}

}  // namespace qz
