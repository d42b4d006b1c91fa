#pragma once

#include <memory>
#include <utility>

namespace engine {

/// Something that goes on until it is ended: a listener, a timer, a lock, a request.
class Registration {
public:
    virtual ~Registration() = default;

    /// Must be safe to call twice, and from inside the registration's own callback. Runs no callback.
    virtual void end() noexcept = 0;
    [[nodiscard]] virtual bool ended() const noexcept = 0;
};

/// Ends a registration when dropped or assigned over. The service that hands one out owns the registration,
/// so a handle may safely outlive the service.
class [[nodiscard]] Handle {
public:
    Handle() = default;
    explicit Handle(std::weak_ptr<Registration> registration) noexcept
        : registration_(std::move(registration)) {}
    Handle(Handle&&) noexcept = default;
    Handle& operator=(Handle&& other) noexcept {
        if (this != &other) {
            const Handle previous(std::move(*this));
            registration_ = std::move(other.registration_);
        }
        return *this;
    }
    ~Handle() { reset(); }

    /// Ends the registration now.
    void reset() noexcept {
        if (const auto registration = std::exchange(registration_, {}).lock()) registration->end();
    }

    /// Lets the registration run on without a handle, until it ends by itself or its service goes.
    void detach() noexcept { registration_.reset(); }

    /// Whether the registration is still running.
    [[nodiscard]] bool active() const noexcept {
        const auto registration = registration_.lock();
        return registration && !registration->ended();
    }
    explicit operator bool() const noexcept { return active(); }

    /// Names the registration while it runs, as the service that handed it out lists it; null once ended.
    [[nodiscard]] const Registration* id() const noexcept {
        const auto registration = registration_.lock();
        return registration && !registration->ended() ? registration.get() : nullptr;
    }

protected:
    /// For handles that offer more than ending: the registration as its real type, or null once it has gone.
    template <class T>
    [[nodiscard]] std::shared_ptr<T> lockAs() const noexcept {
        return std::static_pointer_cast<T>(registration_.lock());
    }

private:
    std::weak_ptr<Registration> registration_;
};

}  // namespace engine
