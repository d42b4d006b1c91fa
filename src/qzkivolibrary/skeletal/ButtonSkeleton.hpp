#pragma once

#include <memory>
#include <optional>

#include "qzkivolibrary/core/GameObjectCallbacks.hpp"
#include "qzkivolibrary/skeletal/QZSkeleton.hpp"
#include "qzkivolibrary/ui/buttons/ButtonBase.hpp"

namespace qz {

class ButtonBaseSkeleton;

struct ButtonSkeletonConfig {
    /// The rig file and its folders; the rest is completed from `defaultSkeletonConfig`.
    SkeletonConfig skeleton{};
    /// A look that is left out plays the animation of its name.
    ButtonGraphics graphics{};
    ButtonAction action{};
    bool dontLoopPressed = false;
    bool dontLoopReleased = false;
    GameObjectCallbacks<ButtonBaseSkeleton> gameObjectCallbacks{};
    GameObjectNotifications gameObjectNotifications{};
    /// The touch size; by default the size that the rig declares.
    std::optional<double> width{};
    std::optional<double> height{};
};

/// A look that is a rig with the animations "pressing", "pressed", "releasing" and "released". The rig
/// starts, pauses and stops with it.
class ButtonBaseSkeleton : public ButtonBase, public GameObject {
public:
    using Config = ButtonSkeletonConfig;

    ButtonBaseSkeleton(const SkeletalContext& context, Config config);

    /// One state, "general", in which "pressed" follows "pressing" and "released" follows "releasing".
    [[nodiscard]] static SkeletonConfig defaultSkeletonConfig(bool loopPressed = true,
                                                              bool loopReleased = true);

    [[nodiscard]] QZSkeleton& skeleton() const { return *skeleton_; }

private:
    void onStart() override { callbacks_.onStart(*this); }
    void onPause() override { callbacks_.onPause(*this); }
    void onResume() override { callbacks_.onResume(*this); }
    void onStop() override { callbacks_.onStop(*this); }

    GameObjectCallbacks<ButtonBaseSkeleton> callbacks_;
    std::shared_ptr<QZSkeleton> skeleton_;
};

using ButtonSkeleton = ButtonOf<ButtonBaseSkeleton>;

}  // namespace qz
