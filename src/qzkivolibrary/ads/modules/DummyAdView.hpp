#pragma once

#include <functional>
#include <memory>

#include "engine/display/Group.hpp"
#include "engine/display/Text.hpp"
#include "qzkivolibrary/core/GameObject.hpp"

namespace qz {

struct AdsContext;

/// Adds the grey ground of a debug ad. It swallows every touch, and calls `onTouchEnded` as one ends.
void addDummyBackground(engine::Group& group, const engine::Box& box,
                        std::function<void()> onTouchEnded = {});
std::shared_ptr<engine::Text> addDummyText(engine::Group& group, engine::TextOptions options,
                                           engine::Vec2 position);

/// A debug ad that fills the screen. Starting it puts it above everything; its close button and the back key
/// stop it, which removes it. Make it with `std::make_shared`, in no group.
class DummyAdView : public engine::Group, public GameObject {
protected:
    explicit DummyAdView(const AdsContext& context);

    void onStart() override;
    void onStop() override;
    virtual void onBackgroundTouched() {}

    [[nodiscard]] const AdsContext& context() const { return context_; }

private:
    const AdsContext& context_;
};

}  // namespace qz
