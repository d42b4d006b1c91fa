#pragma once

#include <functional>
#include <string>
#include <utility>

namespace engine {

/// Hands addresses to whatever opens them outside the application: a browser, a store, a mail program.
class UrlOpener {
public:
    /// Answers whether the address was opened.
    using Handler = std::function<bool(const std::string& url)>;

    /// The desktop installs the system's. Without one, nothing opens.
    void setHandler(Handler handler) { handler_ = std::move(handler); }

    [[nodiscard]] bool isAvailable() const { return static_cast<bool>(handler_); }
    /// Answers whether it opened. An address that does not begin with a scheme never does.
    bool open(const std::string& url) const;

private:
    Handler handler_;
};

}  // namespace engine
