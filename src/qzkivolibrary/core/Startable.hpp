#pragma once

#include <concepts>
#include <cstddef>
#include <memory>
#include <utility>

#include "qzkivolibrary/core/GameObject.hpp"

namespace qz {

/// A type whose objects have a life cycle, which a game object that holds one starts and stops with its own.
/// Where something is inserted, its static type says whether it runs: what may or must run takes the object
/// by its own type, never behind a pointer to a base that hides it.
template <class T>
concept Startable = std::derived_from<T, GameObject>;

/// What a builder hands over: a node, and the game object that it is when the type it was built as is one.
/// The builder's return type decides, so a callback that answers `std::shared_ptr<Cell>` hands over a cell
/// that follows its receiver's life cycle, and one that answers a plain group hands over a group that is only
/// shown. A builder that hides a game object behind a base it returns hands over a node that never runs.
template <class Base>
class Built {
public:
    Built() = default;
    Built(std::nullptr_t) {}  // NOLINT(google-explicit-constructor): a builder may answer nothing
    /// Implicit, so that a builder returns what it made.
    template <std::derived_from<Base> T>
    Built(std::shared_ptr<T> built)  // NOLINT(google-explicit-constructor)
        : object_(objectOf(built)), node_(std::move(built)) {}

    [[nodiscard]] const std::shared_ptr<Base>& node() const { return node_; }
    /// Shares the node's ownership. Null for a node that never runs.
    [[nodiscard]] const std::shared_ptr<GameObject>& object() const { return object_; }
    [[nodiscard]] Base* get() const { return node_.get(); }
    [[nodiscard]] Base* operator->() const { return node_.get(); }
    [[nodiscard]] Base& operator*() const { return *node_; }
    explicit operator bool() const { return node_ != nullptr; }

    /// Whether a builder that answers a `T` hands over something that runs.
    template <std::derived_from<Base> T>
    static constexpr bool kRuns = Startable<T>;

    /// A weak link to both, for a receiver that does not own what it was handed.
    class Weak {
    public:
        Weak() = default;
        Weak(const Built& built)
            : node_(built.node_), object_(built.object_) {}  // NOLINT(google-explicit-constructor)

        [[nodiscard]] Built lock() const {
            Built built;
            built.node_ = node_.lock();
            if (built.node_) built.object_ = object_.lock();
            return built;
        }

    private:
        std::weak_ptr<Base> node_;
        std::weak_ptr<GameObject> object_;
    };

private:
    template <class T>
    static std::shared_ptr<GameObject> objectOf(const std::shared_ptr<T>& built) {
        if constexpr (Startable<T>) {
            return std::shared_ptr<GameObject>(built, static_cast<GameObject*>(built.get()));
        } else {
            return nullptr;
        }
    }

    std::shared_ptr<GameObject> object_;
    std::shared_ptr<Base> node_;
};

}  // namespace qz
