#pragma once

#include <memory>

namespace qz {

/// A sound that a bar plays while it fills, or once when it is full. The sound system makes them.
class BarSound {
public:
    virtual ~BarSound() = default;
    virtual void play(double volume) = 0;
    virtual void stop() = 0;
    virtual void pause() = 0;
    virtual void resume() = 0;
};

using BarSoundPtr = std::shared_ptr<BarSound>;

}  // namespace qz
