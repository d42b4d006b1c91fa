#pragma once

#include <concepts>

#include "qzkivolibrary/core/GameObject.hpp"

namespace qz {

/// A type whose objects have a life cycle, which a game object that holds one starts and stops with its own.
/// Where something is inserted, its static type says whether it runs: what may or must run takes the object
/// by its own type, never behind a pointer to a base that hides it.
template <class T>
concept Startable = std::derived_from<T, GameObject>;

}  // namespace qz
