#include "taffyton/common/Music.hpp"

#include "qzkivolibrary/media/QZAudio.hpp"
#include "taffyton/common/GameContext.hpp"
#include "taffyton/config/Sounds.hpp"

namespace taffyton {

void playBGM(const GameContext& game) {
    if (!game.audio.isPlaying(game.sounds.bgmSmallPark)) game.audio.playSound(game.sounds.bgmSmallPark);
}

}  // namespace taffyton
