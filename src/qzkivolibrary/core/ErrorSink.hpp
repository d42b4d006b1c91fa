#pragma once

#include <functional>
#include <optional>
#include <source_location>
#include <string_view>
#include <type_traits>
#include <utility>

namespace qz {

/// Where failures go that must not stop the app. In a running library this is the crash reporter.
/// Neither operation throws.
class ErrorSink {
public:
    virtual ~ErrorSink() = default;

    /// Sends an error event. By convention its text begins with the name of the module that failed.
    void sendErrorHit(std::string_view description,
                      std::source_location where = std::source_location::current());

    /// Reports the exception being handled as one that `safeCall` caught. Call it only in a catch block.
    void reportCaught(std::source_location where = std::source_location::current());

protected:
    virtual void onErrorHit(std::string_view description, std::string_view traceback) = 0;
    virtual void onSafeCallError(std::string_view message, std::string_view traceback) = 0;

    /// For a sink that hands its errors on to another, as they were sent.
    static void passErrorHit(ErrorSink& to, std::string_view description, std::string_view traceback) {
        to.onErrorHit(description, traceback);
    }
    static void passSafeCallError(ErrorSink& to, std::string_view message, std::string_view traceback) {
        to.onSafeCallError(message, traceback);
    }
};

/// Calls code that the caller does not own: an exception is reported and goes no further.
/// Yields the function's result as an optional, empty after an error; for a function without a result,
/// whether it ran to its end.
template <class Function, class... Args>
auto safeCall(ErrorSink& errors, Function&& function, Args&&... args) {
    using Result = std::remove_cvref_t<std::invoke_result_t<Function, Args...>>;
    using Outcome = std::conditional_t<std::is_void_v<Result>, bool, std::optional<Result>>;
    try {
        if constexpr (std::is_void_v<Result>) {
            std::invoke(std::forward<Function>(function), std::forward<Args>(args)...);
            return true;
        } else {
            return Outcome(std::invoke(std::forward<Function>(function), std::forward<Args>(args)...));
        }
    } catch (...) {
        errors.reportCaught();
        return Outcome{};
    }
}

}  // namespace qz
