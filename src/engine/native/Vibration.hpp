#pragma once

#include <functional>
#include <utility>

namespace engine {

/// A short shake of the device, where the host has something to shake.
class Vibration {
public:
    using Handler = std::function<void()>;

    /// The desktop installs one that rumbles a game controller. Without one, nothing shakes.
    void setHandler(Handler handler) { handler_ = std::move(handler); }

    void vibrate() const {
        if (handler_) handler_();
    }

private:
    Handler handler_;
};

}  // namespace engine
