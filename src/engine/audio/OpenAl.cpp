/*
 * Loads the OpenAL library at run time and looks up each function by its exported name. The result
 * is a table of pointers through which the mixer, buffers and voices make their calls. The
 * header's declarations serve only for their types inside `decltype`, so the program itself need
 * not link to OpenAL.
 */
#include "engine/audio/OpenAl.hpp"

namespace engine {

// `library` is declared first in the struct and is therefore ready before the lookups that use it.
// `find` is given function types, not pointer types, which is why the SOFT extension functions are
// spelled out here instead of using the header's `LPALC` names.
OpenAl::OpenAl()
    : library("libopenal.so.1"),
      openDevice(library.find<decltype(alcOpenDevice)>("alcOpenDevice")),
      loopbackOpenDevice(library.find<ALCdevice*(const ALCchar*)>("alcLoopbackOpenDeviceSOFT")),
      closeDevice(library.find<decltype(alcCloseDevice)>("alcCloseDevice")),
      createContext(library.find<decltype(alcCreateContext)>("alcCreateContext")),
      destroyContext(library.find<decltype(alcDestroyContext)>("alcDestroyContext")),
      getCurrentContext(library.find<decltype(alcGetCurrentContext)>("alcGetCurrentContext")),
      makeContextCurrent(library.find<decltype(alcMakeContextCurrent)>("alcMakeContextCurrent")),
      getDeviceInteger(library.find<decltype(alcGetIntegerv)>("alcGetIntegerv")),
      pauseDevice(library.find<void(ALCdevice*)>("alcDevicePauseSOFT")),
      resumeDevice(library.find<void(ALCdevice*)>("alcDeviceResumeSOFT")),
      renderSamples(library.find<void(ALCdevice*, ALCvoid*, ALCsizei)>("alcRenderSamplesSOFT")),
      genBuffers(library.find<decltype(alGenBuffers)>("alGenBuffers")),
      deleteBuffers(library.find<decltype(alDeleteBuffers)>("alDeleteBuffers")),
      bufferData(library.find<decltype(alBufferData)>("alBufferData")),
      genSources(library.find<decltype(alGenSources)>("alGenSources")),
      deleteSources(library.find<decltype(alDeleteSources)>("alDeleteSources")),
      getSourceInteger(library.find<decltype(alGetSourcei)>("alGetSourcei")),
      setSourceFloat(library.find<decltype(alSourcef)>("alSourcef")),
      play(library.find<decltype(alSourcePlay)>("alSourcePlay")),
      pause(library.find<decltype(alSourcePause)>("alSourcePause")),
      queueBuffers(library.find<decltype(alSourceQueueBuffers)>("alSourceQueueBuffers")),
      unqueueBuffers(library.find<decltype(alSourceUnqueueBuffers)>("alSourceUnqueueBuffers")) {}

}  // namespace engine
