#pragma once

#include "qzkivolibrary/core/Callback.hpp"

namespace qz {

/// Life-cycle hooks for the creator of a ready-made game object, who has no subclass to override them in.
template <class Object>
struct GameObjectCallbacks {
    Callback<Object&> onStart{};
    Callback<Object&> onPause{};
    Callback<Object&> onResume{};
    Callback<Object&> onStop{};
};

}  // namespace qz
