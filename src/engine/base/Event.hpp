#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/base/Faults.hpp"
#include "engine/base/Handle.hpp"
#include "engine/base/Object.hpp"
#include "engine/base/Sweep.hpp"

namespace engine {

template <class Signature>
class Event;

/// A typed list of listeners, called oldest first. `Result` is `void`, or `bool` for "handled".
///
/// Dispatch is synchronous and re-entrant. A listener may add or end listeners and may destroy the event: one
/// added meanwhile waits for the next dispatch, one ended meanwhile is not called.
template <class Result, class... Args>
class Event<Result(Args...)> {
    static_assert(std::is_void_v<Result> || std::is_same_v<Result, bool>);

public:
    using Listener = std::function<Result(Args...)>;

    Event() = default;
    Event(const Event&) = delete;
    Event& operator=(const Event&) = delete;
    ~Event() { clear(); }

    Handle listen(Listener listener) { return add(std::make_shared<Slot>(std::move(listener))); }

    /// A listener that is an object: whoever looks at the list sees `owner`, while it lives.
    Handle listen(Listener listener, Watch owner) {
        auto slot = std::make_shared<Slot>(std::move(listener));
        slot->owner = std::move(owner);
        slot->isObject = true;
        return add(std::move(slot));
    }

    /// One listener as those who look at the list see it: the registration its handle ends, and the object it
    /// is, when it is one.
    struct Listening {
        const Registration* id;
        std::shared_ptr<const Object> object;
    };

    /// The listeners that are still there, oldest first. An object that has gone listens no more.
    [[nodiscard]] std::vector<Listening> listeners() const {
        std::vector<Listening> found;
        if (!list_) return found;
        for (const auto& slot : list_->slots) {
            if (slot->over) continue;
            if (!slot->isObject) {
                found.push_back({slot.get(), nullptr});
            } else if (auto object = slot->owner.hold()) {
                found.push_back({slot.get(), std::move(object)});
            }
        }
        return found;
    }

    /// Calls every listener, and answers whether any of them answered true. An exception reaches the caller.
    Result dispatch(Args... args) {
        return each([&](const Listener& listener) { return listener(args...); });
    }

    /// As `dispatch`, but a listener's exception goes to `faults` and the other listeners are still called.
    Result dispatchGuarded(Faults& faults, Args... args) {
        return each([&](const Listener& listener) {
            if constexpr (std::is_void_v<Result>) {
                faults.guard([&] { listener(args...); }, listener.target_type());
            } else {
                bool handled = false;
                faults.guard([&] { handled = listener(args...); }, listener.target_type());
                return handled;
            }
        });
    }

    [[nodiscard]] bool hasListeners() const noexcept {
        if (!list_) return false;
        for (const auto& slot : list_->slots) {
            if (!slot->over) return true;
        }
        return false;
    }

    /// Ends every listener.
    void clear() noexcept {
        if (const auto list = std::exchange(list_, nullptr)) {
            for (const auto& slot : list->slots) slot->end();
        }
    }

private:
    struct Slot final : Registration {
        explicit Slot(Listener callable) : listener(std::move(callable)) {}
        void end() noexcept override { over = true; }
        [[nodiscard]] bool ended() const noexcept override { return over; }

        Listener listener;
        Watch owner;
        bool isObject = false;
        bool over = false;
    };

    struct List {
        /// Frees ended listeners, unless a dispatch is walking the list.
        void sweep() {
            if (walkers == 0) sweepEnded(slots);
        }

        std::vector<std::shared_ptr<Slot>> slots;
        int walkers = 0;
    };

    struct Walk {
        explicit Walk(std::shared_ptr<List> walked) : list(std::move(walked)) { ++list->walkers; }
        Walk(const Walk&) = delete;
        Walk& operator=(const Walk&) = delete;
        ~Walk() {
            --list->walkers;
            list->sweep();
        }

        std::shared_ptr<List> list;
    };

    Handle add(std::shared_ptr<Slot> slot) {
        if (!list_) list_ = std::make_shared<List>();
        list_->sweep();
        return Handle(list_->slots.emplace_back(std::move(slot)));
    }

    template <class Call>
    Result each(const Call& call) {
        bool handled = false;
        if (list_) {
            const Walk walk(list_);
            const std::size_t count = walk.list->slots.size();
            for (std::size_t i = 0; i < count; ++i) {
                const Slot& slot = *walk.list->slots[i];
                if (slot.over) continue;
                if constexpr (std::is_void_v<Result>) {
                    call(slot.listener);
                } else if (call(slot.listener)) {
                    handled = true;
                }
            }
        }
        return static_cast<Result>(handled);
    }

    std::shared_ptr<List> list_;  // made on first use: most nodes' events never get a listener
};

}  // namespace engine
