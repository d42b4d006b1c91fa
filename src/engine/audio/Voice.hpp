#pragma once

#include <memory>

namespace engine {

class Mixer;
class Sound;

/// One playback of one sound. It falls silent when destroyed.
class Voice {
public:
    /// `loops` counts the repeats after the first play, -1 for ever. With no mixer the voice only keeps time.
    /// It is first heard after `advance`, so that the volume and pitch set meanwhile hold from the first
    /// sample.
    [[nodiscard]] static std::unique_ptr<Voice> create(std::shared_ptr<Mixer> mixer, const Sound& sound,
                                                       int loops);

    virtual ~Voice() = default;

    /// Keeps it playing through the next `elapsed` milliseconds. Answers false once it has run out.
    virtual bool advance(double elapsed, double gain, double pitch) = 0;
    /// Holds it until the next `advance`.
    virtual void pause() = 0;
};

}  // namespace engine
