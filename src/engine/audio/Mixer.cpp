#include "engine/audio/Mixer.hpp"

#define AL_ALEXT_PROTOTYPES
#include <AL/al.h>
#include <AL/alext.h>

#include <utility>

#include "engine/io/MutedStandardError.hpp"

namespace engine {

std::shared_ptr<Mixer> Mixer::openDevice() {
    const MutedStandardError muted;
    return adopt(alcOpenDevice(nullptr), nullptr, 0);
}

std::shared_ptr<Mixer> Mixer::openLoopback(int rate) {
    const ALCint attributes[] = {ALC_FORMAT_CHANNELS_SOFT,
                                 ALC_MONO_SOFT,
                                 ALC_FORMAT_TYPE_SOFT,
                                 ALC_FLOAT_SOFT,
                                 ALC_FREQUENCY,
                                 rate,
                                 0};
    return adopt(alcLoopbackOpenDeviceSOFT(nullptr), attributes, rate);
}

std::shared_ptr<Mixer> Mixer::adopt(ALCdevice* device, const ALCint* attributes, int loopbackRate) {
    if (!device) return nullptr;
    ALCcontext* context = alcCreateContext(device, attributes);
    if (!context) {
        alcCloseDevice(device);
        return nullptr;
    }
    return std::shared_ptr<Mixer>(new Mixer(device, context, loopbackRate));
}

Mixer::Mixer(ALCdevice* device, ALCcontext* context, int loopbackRate)
    : device_(device), context_(context), loopbackRate_(loopbackRate) {}

Mixer::~Mixer() {
    if (alcGetCurrentContext() == context_) alcMakeContextCurrent(nullptr);
    alcDestroyContext(context_);
    alcCloseDevice(device_);
}

void Mixer::select() const {
    if (alcGetCurrentContext() != context_) alcMakeContextCurrent(context_);
}

bool Mixer::isConnected() const {
    ALCint connected = ALC_TRUE;
    alcGetIntegerv(device_, ALC_CONNECTED, 1, &connected);
    return connected != ALC_FALSE;
}

void Mixer::setRunning(bool running) {
    if (isLoopback()) return;
    if (running) {
        alcDeviceResumeSOFT(device_);
    } else {
        alcDevicePauseSOFT(device_);
    }
}

void Mixer::advance(double elapsed) {
    if (!isLoopback()) return;
    framesOwed_ += elapsed * loopbackRate_ / 1000;
    const auto frames = static_cast<std::size_t>(framesOwed_);
    if (frames == 0) return;
    framesOwed_ -= static_cast<double>(frames);
    mix_.resize(mix_.size() + frames);
    alcRenderSamplesSOFT(device_, &mix_[mix_.size() - frames], static_cast<ALCsizei>(frames));
}

std::vector<float> Mixer::takeMix() {
    return std::exchange(mix_, {});
}

}  // namespace engine
