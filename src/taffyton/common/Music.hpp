#pragma once

namespace qz {
class QZAudio;
}

namespace taffyton {

struct Sounds;

/// Starts the park's ambience, which plays along with the main theme, unless it is playing already.
void playBGM(qz::QZAudio& audio, const Sounds& sounds);

}  // namespace taffyton
