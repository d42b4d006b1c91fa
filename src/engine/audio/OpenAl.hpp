#pragma once

#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>

#include "engine/io/SharedLibrary.hpp"

namespace engine {

/// The functions of OpenAL that the mixer uses, loaded when a mixer is first opened rather than with the
/// program: the start does not wait for the library and all that it links.
struct OpenAl {
    /// Throws `std::runtime_error` when the library cannot be loaded.
    OpenAl();

    SharedLibrary library;
    decltype(alcOpenDevice)* openDevice;
    LPALCLOOPBACKOPENDEVICESOFT loopbackOpenDevice;
    decltype(alcCloseDevice)* closeDevice;
    decltype(alcCreateContext)* createContext;
    decltype(alcDestroyContext)* destroyContext;
    decltype(alcGetCurrentContext)* getCurrentContext;
    decltype(alcMakeContextCurrent)* makeContextCurrent;
    decltype(alcGetIntegerv)* getDeviceInteger;
    LPALCDEVICEPAUSESOFT pauseDevice;
    LPALCDEVICERESUMESOFT resumeDevice;
    LPALCRENDERSAMPLESSOFT renderSamples;
    decltype(alGenBuffers)* genBuffers;
    decltype(alDeleteBuffers)* deleteBuffers;
    decltype(alBufferData)* bufferData;
    decltype(alGenSources)* genSources;
    decltype(alDeleteSources)* deleteSources;
    decltype(alGetSourcei)* getSourceInteger;
    decltype(alSourcef)* setSourceFloat;
    decltype(alSourcePlay)* play;
    decltype(alSourcePause)* pause;
    decltype(alSourceQueueBuffers)* queueBuffers;
    decltype(alSourceUnqueueBuffers)* unqueueBuffers;
};

}  // namespace engine
