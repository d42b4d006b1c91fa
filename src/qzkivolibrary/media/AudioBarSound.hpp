#pragma once

#include <memory>
#include <utility>

#include "qzkivolibrary/media/SoundInfo.hpp"
#include "qzkivolibrary/ui/style/BarSound.hpp"

namespace qz {

class QZAudio;

/// A descriptor played for a bar through the sound manager, under the player's switches.
class AudioBarSound final : public BarSound {
public:
    AudioBarSound(QZAudio& audio, SoundPtr sound) : audio_(audio), sound_(std::move(sound)) {}

    [[nodiscard]] static BarSoundPtr create(QZAudio& audio, SoundPtr sound) {
        return std::make_shared<AudioBarSound>(audio, std::move(sound));
    }

    void play(double volume) override;
    void stop() override;
    void pause() override;
    void resume() override;

private:
    QZAudio& audio_;
    SoundPtr sound_;
};

}  // namespace qz
