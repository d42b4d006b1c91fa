/*
 * Asks the audio itself on each call and keeps no flag of its own, so it can be called repeatedly.
 */
#include "taffyton/common/Music.hpp"

#include "qzkivolibrary/media/QZAudio.hpp"
#include "taffyton/config/Sounds.hpp"

namespace taffyton {

void playBGM(qz::QZAudio& audio, const Sounds& sounds) {
    if (!audio.isPlaying(sounds.bgmSmallPark)) audio.playSound(sounds.bgmSmallPark);
}

}  // namespace taffyton
