#pragma once

#include "taffyton/screens/bases/ContentBase.hpp"

namespace taffyton {

/// A modal screen: a candy-framed box that pops up in the middle. A popup supplies its size and its body.
class PopupBase : public ContentBase {
protected:
    /// Only the completion callbacks are used: the starts of the animations play the popup's sounds.
    PopupBase(qz::QZContentStack& stack, const ScreenKit& kit, engine::Size boxSize,
              AnimationCallbacks callbacks = {});

    /// Runs when the popup starts. `boxGroup` holds the box, centred on its origin.
    virtual void buildBody(engine::Group& boxGroup) = 0;

    [[nodiscard]] engine::Size boxSize() const { return boxSize_; }

private:
    [[nodiscard]] engine::NodePtr buildBox();

    engine::Size boxSize_;
};

}  // namespace taffyton
