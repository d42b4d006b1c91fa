#pragma once

#include "engine/base/Handle.hpp"
#include "engine/base/Object.hpp"
#include "qzkivolibrary/core/Callback.hpp"
#include "qzkivolibrary/core/Signal.hpp"

#include <functional>
#include <memory>
#include <optional>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <typeinfo>
#include <utility>
#include <vector>

namespace qz {

class ErrorSink;
struct ConfigQZ;

/// Deregisters its listener when dropped.
using Subscription = engine::Handle;

/// Posted just before an advertisement covers the screen.
inline const Signal<> kQZWillBlockUI{"kQZWillBlockUI"};

/// A notification centre. A signal reaches the listeners at every prefix of its path, the shortest first;
/// at each the newest go first, until a removal moves that level's last listener into the freed place.
/// Listeners may register, deregister and notify during a delivery.
///
/// A listener takes the signal's payload, or only its leading values. One that takes none hears every
/// signal under its path, whatever they carry. To a query it returns its answer, or declines with an empty
/// optional or a null pointer; `false` is an answer. A vector of answers gives each of them, in its order.
class QZNotification {
    template <class T>
    using Passed = std::conditional_t<std::is_reference_v<T>, T&, const T&>;

public:
    QZNotification(ErrorSink& errors, const ConfigQZ& configQZ);
    QZNotification(const QZNotification&) = delete;
    QZNotification& operator=(const QZNotification&) = delete;
    ~QZNotification();

    /// A plain listener: what it throws ends the delivery and reaches the sender.
    template <class Signature, class Listener>
    Subscription registerListener(const Signal<Signature>& signal, Listener listener) {
        return add(signal.path(), erase(signal, std::move(listener)), {});
    }

    /// An observer's listener, a member function or any callable: what it throws is reported and the
    /// delivery goes on. An observer that is an `engine::Object` is kept alive during each call and hears
    /// nothing once it is destroyed or removed from the display.
    template <class Signature, class Observer, class Handler>
    Subscription registerListener(const Signal<Signature>& signal, Observer& observer, Handler handler) {
        Observation observation{.guarded = true};
        if constexpr (std::is_base_of_v<engine::Object, Observer>) observation.watch = observer.watch();
        if constexpr (std::is_member_function_pointer_v<Handler>) {
            return add(signal.path(), erase(signal, std::bind_front(handler, &observer)), observation);
        } else {
            return add(signal.path(), erase(signal, std::move(handler)), observation);
        }
    }

    /// Delivers the signal at once. For a query, yields the answers in the order of the calls.
    template <class Answer, class... Payload>
    auto notify(const Signal<Answer(Payload...)>& signal, Passed<Payload>... payload) {
        const std::tuple<Passed<Payload>...> values(payload...);
        if constexpr (std::is_void_v<Answer>) {
            deliver({signal.path(), typeid(values), &values, typeid(void), nullptr});
        } else {
            std::vector<Answer> answers;
            deliver({signal.path(), typeid(values), &values, typeid(answers), &answers});
            return answers;
        }
    }

    /// A callback that sends the signal with whatever it is given.
    template <class Answer, class... Payload>
    [[nodiscard]] auto signal(Signal<Answer(Payload...)> toSend) {
        return
            [this, sent = std::move(toSend)](Passed<Payload>... payload) { return notify(sent, payload...); };
    }

    /// Drops every listener under a first word. A delivery that is under way there still runs to its end.
    void deregisterAll(std::string_view word);

private:
    struct Entry;
    struct Node;

    /// The one place where types are erased. Each pointer travels with its type and is checked against it.
    struct Delivery {
        const SignalPath& path;
        const std::type_info& payloadType;
        const void* payload;
        const std::type_info& answersType;
        void* answers;

        template <class Values>
        [[nodiscard]] const Values& payloadAs() const {
            if (payloadType != typeid(Values)) failMismatch("payload");
            return *static_cast<const Values*>(payload);
        }

        // A sink: each answer is moved out of it, even where an instantiation only reads it.
        template <class Answer, class Result>
        void answer(Result result) const {  // NOLINT(performance-unnecessary-value-param)
            if constexpr (std::is_same_v<Result, std::vector<Answer>>) {  // several, in their order
                for (auto&& each : result) answer<Answer>(static_cast<Answer>(std::move(each)));
            } else if constexpr (!std::is_convertible_v<Result, Answer>) {  // an optional answer
                if (result) answer<Answer>(*std::move(result));
            } else {
                if constexpr (std::is_pointer_v<Answer> || requires { typename Answer::element_type; }) {
                    if (result == nullptr) return;
                }
                if (!answers) return;
                if (answersType != typeid(std::vector<Answer>)) failMismatch("answer");
                static_cast<std::vector<Answer>*>(answers)->push_back(std::move(result));
            }
        }

        [[noreturn]] void failMismatch(std::string_view part) const;
    };

    using Receiver = std::function<void(const Delivery&)>;

    struct Observation {
        bool guarded = false;
        std::optional<engine::Watch> watch{};
    };

    template <class Answer, class... Payload, class Listener>
    static Receiver erase(const Signal<Answer(Payload...)>& /*signal*/, Listener listener) {
        return [function = std::move(listener)](const Delivery& delivery) mutable {
            using Values = std::tuple<Passed<Payload>...>;
            const auto call = [&] {
                if constexpr (detail::leadingCount<Listener, Values>() == 0) {
                    return function();
                } else {
                    return detail::applyLeading(function, delivery.payloadAs<Values>());
                }
            };
            if constexpr (std::is_void_v<Answer> || std::is_void_v<decltype(call())>) {
                call();
            } else {
                delivery.answer<Answer>(call());
            }
        };
    }

    Subscription add(const SignalPath& path, Receiver receiver, const Observation& observation);
    void deliver(const Delivery& delivery);
    void runPass(Node& node, const Delivery& delivery, std::size_t level);
    void call(Entry& entry, const Delivery& delivery);
    void warnOrderDependent(std::string_view warning, const SignalPath& path) const;

    ErrorSink& errors_;
    const ConfigQZ& configQZ_;
    std::shared_ptr<Node> root_;
};

}  // namespace qz
