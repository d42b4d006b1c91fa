/*
 * Opens an OpenAL device or a loopback, and owns it together with its context until the destructor
 * closes both. Both ways of opening end in `adopt`. A device plays on its own, whereas a loopback
 * renders only in `advance`, into a store that `takeMix` empties.
 */
#include "engine/audio/Mixer.hpp"

#include <utility>

#include "engine/io/MutedStandardError.hpp"

namespace engine {

std::shared_ptr<Mixer> Mixer::openDevice() {
    // Lives until the function returns, so it covers loading the library as well as opening the
    // device.
    const MutedStandardError muted;
    OpenAl al;
    ALCdevice* device = al.openDevice(nullptr);
    return adopt(std::move(al), device, nullptr, 0);
}

std::shared_ptr<Mixer> Mixer::openLoopback(int rate) {
    const ALCint attributes[] = {ALC_FORMAT_CHANNELS_SOFT,
                                 ALC_MONO_SOFT,
                                 ALC_FORMAT_TYPE_SOFT,
                                 ALC_FLOAT_SOFT,
                                 ALC_FREQUENCY,
                                 rate,
                                 0};
    OpenAl al;
    ALCdevice* device = al.loopbackOpenDevice(nullptr);
    return adopt(std::move(al), device, attributes, rate);
}

std::shared_ptr<Mixer> Mixer::adopt(OpenAl al, ALCdevice* device, const ALCint* attributes,
                                    int loopbackRate) {
    // Takes over the device: without a context it is closed here, otherwise the new mixer closes
    // it.
    if (!device) return nullptr;
    ALCcontext* context = al.createContext(device, attributes);
    if (!context) {
        al.closeDevice(device);
        return nullptr;
    }
    return std::shared_ptr<Mixer>(new Mixer(std::move(al), device, context, loopbackRate));
}

Mixer::Mixer(OpenAl al, ALCdevice* device, ALCcontext* context, int loopbackRate)
    : al_(std::move(al)), device_(device), context_(context), loopbackRate_(loopbackRate) {}

Mixer::~Mixer() {
    // A context must not be current when it is destroyed, and the device can be closed only after
    // its contexts are gone.
    if (al_.getCurrentContext() == context_) al_.makeContextCurrent(nullptr);
    al_.destroyContext(context_);
    al_.closeDevice(device_);
}

void Mixer::select() const {
    if (al_.getCurrentContext() != context_) al_.makeContextCurrent(context_);
}

bool Mixer::isConnected() const {
    // Counts as connected if the query leaves the value alone.
    ALCint connected = ALC_TRUE;
    al_.getDeviceInteger(device_, ALC_CONNECTED, 1, &connected);
    return connected != ALC_FALSE;
}

void Mixer::setRunning(bool running) {
    if (isLoopback()) return;
    if (running) {
        al_.resumeDevice(device_);
    } else {
        al_.pauseDevice(device_);
    }
}

void Mixer::advance(double elapsed) {
    if (!isLoopback()) return;
    // The fraction of a frame is carried over, so that rounding does not add up. At 44100 Hz, 16
    // ms are 705.6 frames: 705 are mixed now and 0.6 is owed.
    framesOwed_ += elapsed * loopbackRate_ / 1000;
    const auto frames = static_cast<std::size_t>(framesOwed_);
    if (frames == 0) return;
    framesOwed_ -= static_cast<double>(frames);
    mix_.resize(mix_.size() + frames);
    al_.renderSamples(device_, &mix_[mix_.size() - frames], static_cast<ALCsizei>(frames));
}

std::vector<float> Mixer::takeMix() {
    return std::exchange(mix_, {});
}

}  // namespace engine
