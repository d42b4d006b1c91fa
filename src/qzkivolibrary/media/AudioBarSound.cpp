/*
 * Forwards a bar's commands for one held sound to the sound manager, which must outlive this
 * object.
 */
#include "qzkivolibrary/media/AudioBarSound.hpp"

#include "qzkivolibrary/media/QZAudio.hpp"

namespace qz {

void AudioBarSound::play(double volume) {
    audio_.playSound(sound_, volume);
}

void AudioBarSound::stop() {
    audio_.stopSound(sound_);
}

void AudioBarSound::pause() {
    audio_.pauseSound(sound_);
}

void AudioBarSound::resume() {
    audio_.resumeSound(sound_);
}

}  // namespace qz
