#pragma once

namespace qz {
class QZAudio;
}

namespace taffyton {

struct GameContext;
struct Sounds;

/// Starts the park's ambience, which plays along with the main theme, unless it is playing already.
void playBGM(qz::QZAudio& audio, const Sounds& sounds);
/// The same, for the buildings, which still hold the whole context.
void playBGM(const GameContext& game);

}  // namespace taffyton
