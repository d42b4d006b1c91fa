#pragma once

#include <AL/alc.h>

#include <memory>
#include <vector>

#include "engine/audio/OpenAl.hpp"

namespace engine {

/// An OpenAL device with its context. Everything made on it shares its ownership, and calls `select` before
/// it talks to OpenAL, so that several can exist in one process.
class Mixer {
public:
    /// These are null when there is no such device, and throw `std::runtime_error` when OpenAL cannot be
    /// loaded.
    [[nodiscard]] static std::shared_ptr<Mixer> openDevice();
    [[nodiscard]] static std::shared_ptr<Mixer> openLoopback(int rate);

    Mixer(const Mixer&) = delete;
    Mixer& operator=(const Mixer&) = delete;
    ~Mixer();

    void select() const;
    /// The library, for what is made on this mixer.
    [[nodiscard]] const OpenAl& al() const { return al_; }
    [[nodiscard]] bool isLoopback() const { return loopbackRate_ > 0; }
    /// False once the device has been unplugged.
    [[nodiscard]] bool isConnected() const;
    /// Stops and restarts the device's own thread.
    void setRunning(bool running);

    /// Mixes the next `elapsed` milliseconds of a loopback device; a real one keeps its own time.
    void advance(double elapsed);
    [[nodiscard]] std::vector<float> takeMix();

private:
    Mixer(OpenAl al, ALCdevice* device, ALCcontext* context, int loopbackRate);
    [[nodiscard]] static std::shared_ptr<Mixer> adopt(OpenAl al, ALCdevice* device, const ALCint* attributes,
                                                      int loopbackRate);

    OpenAl al_;
    ALCdevice* device_;
    ALCcontext* context_;
    int loopbackRate_;
    double framesOwed_ = 0;
    std::vector<float> mix_;
};

}  // namespace engine
