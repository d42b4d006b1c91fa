#pragma once

#include <memory>
#include <utility>

namespace engine {

class Object;

/// Follows an object until it is destroyed or retired (a node is retired when it is removed). Unlike a weak
/// pointer, one can be taken inside the object's constructor.
class Watch {
public:
    Watch() = default;

    [[nodiscard]] bool expired() const noexcept { return token_.expired(); }
    /// Keeps the object from being freed while the result lives. Null once expired.
    [[nodiscard]] std::shared_ptr<const Object> hold() const noexcept;

private:
    friend class Object;
    explicit Watch(std::weak_ptr<const Object*> token) : token_(std::move(token)) {}

    std::weak_ptr<const Object*> token_;
};

/// The base of everything that lives in a `shared_ptr` and may be removed inside its own callback. Derive
/// from it virtually, so that a class that is both a display node and a game object has a single owner count.
class Object : public std::enable_shared_from_this<Object> {
public:
    Object() = default;
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    virtual ~Object() = default;

    [[nodiscard]] Watch watch() const {
        if (!token_ && !retired_) token_ = std::make_shared<const Object*>(this);
        return Watch(token_);
    }

protected:
    /// Expires every watch, now and from now on.
    void retire() noexcept {
        retired_ = true;
        token_.reset();
    }

private:
    mutable std::shared_ptr<const Object*> token_;
    bool retired_ = false;
};

inline std::shared_ptr<const Object> Watch::hold() const noexcept {
    const auto token = token_.lock();
    return token ? (*token)->weak_from_this().lock() : nullptr;
}

/// An owning pointer to `object`. Null inside its constructor and destructor, and when no `shared_ptr` owns
/// it.
template <class T>
[[nodiscard]] std::shared_ptr<T> sharedFrom(T& object) noexcept {
    auto owner = object.weak_from_this().lock();
    return owner ? std::shared_ptr<T>(std::move(owner), &object) : nullptr;
}

/// A weak pointer to `object`, empty whenever `sharedFrom` would be null.
template <class T>
[[nodiscard]] std::weak_ptr<T> weakFrom(T& object) noexcept {
    return sharedFrom(object);
}

}  // namespace engine
