#pragma once

#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <utility>

#include "engine/base/Handle.hpp"

namespace engine {

/// An error that nothing caught.
struct UnhandledError {
    std::string message;
};

/// Where the exceptions of callbacks end up, so that the loop survives them.
class Faults {
public:
    using Sink = std::function<void(const UnhandledError&)>;

    /// Told of each callback that `guard` runs: as it begins, by the type of what is called, and as it ends,
    /// by a return or by an exception.
    class CallWatcher {
    public:
        virtual void called(const std::type_info& callee) = 0;
        virtual void returned(const std::type_info& callee) = 0;

    protected:
        ~CallWatcher() = default;
    };

    explicit Faults(Sink sink) : sink_(std::move(sink)) {}

    /// Runs `call`, reports what it throws, and answers whether it returned.
    template <class Call>
    bool guard(Call&& call) {
        const std::type_info& callee = calleeOf(call);
        return guard(std::forward<Call>(call), callee);
    }

    /// As above, telling the watcher that `callee` is what runs.
    template <class Call>
    bool guard(Call&& call, const std::type_info& callee) {
        const auto watch = watch_ && !watch_->over ? watch_ : nullptr;
        if (watch) watch->watcher.called(callee);
        std::optional<UnhandledError> error;
        try {
            std::forward<Call>(call)();
        } catch (const std::exception& thrown) {
            error = UnhandledError{thrown.what()};
        } catch (...) {
            error = UnhandledError{"unknown exception"};
        }
        if (watch && !watch->over) watch->watcher.returned(callee);
        if (error) report(*error);
        return !error;
    }

    void report(const UnhandledError& error) { sink_(error); }

    /// Until the handle ends. A later watcher takes the place of this one.
    Handle watchCalls(CallWatcher& watcher) {
        if (watch_) watch_->end();
        watch_ = std::make_shared<Watch>(watcher);
        return Handle(watch_);
    }

private:
    struct Watch final : Registration {
        explicit Watch(CallWatcher& watching) : watcher(watching) {}
        void end() noexcept override { over = true; }
        [[nodiscard]] bool ended() const noexcept override { return over; }

        CallWatcher& watcher;
        bool over = false;
    };

    template <class T>
    struct IsFunction : std::false_type {};
    template <class Signature>
    struct IsFunction<std::function<Signature>> : std::true_type {};

    /// What a function object holds, or the callable's own type.
    template <class Call>
    static const std::type_info& calleeOf(const Call& call) {
        if constexpr (IsFunction<std::remove_cvref_t<Call>>::value) {
            return call.target_type();
        } else {
            return typeid(std::remove_cvref_t<Call>);
        }
    }

    Sink sink_;
    std::shared_ptr<Watch> watch_;
};

}  // namespace engine
