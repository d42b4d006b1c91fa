#pragma once

#include <cstddef>
#include <functional>
#include <tuple>
#include <type_traits>
#include <utility>

namespace qz {
namespace detail {

template <class Function, class Tuple, std::size_t... Index>
constexpr bool acceptsElements(std::index_sequence<Index...>) {
    return std::is_invocable_v<Function&, std::tuple_element_t<Index, Tuple>...>;
}

/// How many leading elements of the tuple the function takes, the most it can.
template <class Function, class Tuple, std::size_t Count = std::tuple_size_v<Tuple>>
constexpr std::size_t leadingCount() {
    if constexpr (Count == 0 || acceptsElements<Function, Tuple>(std::make_index_sequence<Count>{})) {
        return Count;
    } else {
        return leadingCount<Function, Tuple, Count - 1>();
    }
}

/// Calls the function with as many leading elements of a tuple of references as it takes.
template <class Function, class Tuple>
decltype(auto) applyLeading(Function& function, const Tuple& arguments) {
    return [&]<std::size_t... Index>(std::index_sequence<Index...>)->decltype(auto) {
        return std::invoke(function, std::get<Index>(arguments)...);
    }
    (std::make_index_sequence<leadingCount<Function, Tuple>()>{});
}

}  // namespace detail

/// An optional callback whose function may leave out the trailing arguments it has no use for.
/// Calling an empty one does nothing.
template <class... Args>
class Callback {
public:
    Callback() noexcept {}  // NOLINT: defaulting it crashes g++ 12 in default member initialisers

    template <class Function>
    requires(!std::is_same_v<Function, Callback>) Callback(Function function) {
        if constexpr (std::is_constructible_v<bool, Function> && !std::is_empty_v<Function>) {
            if (!function) return;
        }
        function_ = [inner = std::move(function)](Args... args) mutable {
            detail::applyLeading(inner, std::tuple<Args&...>(args...));
        };
    }

    explicit operator bool() const { return static_cast<bool>(function_); }

    void operator()(Args... args) const {
        if (function_) function_(std::forward<Args>(args)...);
    }

private:
    std::function<void(Args...)> function_;
};

}  // namespace qz
