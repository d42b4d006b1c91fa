#pragma once

#include <string>

// What some phones offer beside the engine's audio. Both are looked up among the engine's plugins.

namespace qz {

/// iOS: how the app's sound lives with that of other apps.
class AudioSession {
public:
    virtual ~AudioSession() = default;

    /// Mixes with other apps instead of silencing them.
    virtual void setAmbientMixMode() = 0;
    [[nodiscard]] virtual bool otherAudioIsPlaying() const = 0;
};

/// Android before version 5: the older media facility, whose effects start sooner there.
class OldMediaApi {
public:
    virtual ~OldMediaApi() = default;

    /// Answers whether it could.
    virtual bool loadEventSound(const std::string& file) = 0;
    virtual void playEventSound(const std::string& file) = 0;
    /// The single player, which plays straight from disk.
    virtual void playSound(const std::string& file) = 0;
    virtual void stopSound() = 0;
};

}  // namespace qz
