#pragma once

#include <exception>
#include <functional>
#include <string>
#include <utility>

namespace engine {

/// An error that nothing caught.
struct UnhandledError {
    std::string message;
};

/// Where the exceptions of callbacks end up, so that the loop survives them.
class Faults {
public:
    using Sink = std::function<void(const UnhandledError&)>;

    explicit Faults(Sink sink) : sink_(std::move(sink)) {}

    /// Runs `call`, reports what it throws, and answers whether it returned.
    template <class Call>
    bool guard(Call&& call) {
        try {
            std::forward<Call>(call)();
            return true;
        } catch (const std::exception& error) {
            report({error.what()});
        } catch (...) {
            report({"unknown exception"});
        }
        return false;
    }

    void report(const UnhandledError& error) { sink_(error); }

private:
    Sink sink_;
};

}  // namespace engine
