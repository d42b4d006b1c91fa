#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string_view>
#include <vector>

#include "engine/audio/Audio.hpp"
#include "engine/base/Handle.hpp"
#include "qzkivolibrary/media/SoundHistory.hpp"
#include "qzkivolibrary/media/SoundInfo.hpp"

namespace qz {

struct CoreContext;
class OldMediaApi;
class QZSettingsFile;

/// The sound manager. It plays descriptors under the player's two switches and the muted groups, and pauses
/// them while a video advertisement plays or the application is suspended.
///
/// A null descriptor or group is a warning, and a missing file is silence.
class QZAudio {
public:
    /// Whether stopping also unloads.
    enum class Dispose { No, Yes };

    struct Stopped {
        int channels = 0;
        /// False when a variant list had nothing to stop.
        bool success = true;

        bool operator==(const Stopped&) const = default;
    };

    QZAudio(const CoreContext& core, QZSettingsFile& settings);
    QZAudio(const QZAudio&) = delete;
    QZAudio& operator=(const QZAudio&) = delete;

    /// Plays the descriptor, or a variant of it, beside whatever of it already plays. Answers the channel; 0
    /// when it could not be played; nothing when the request was ignored or needed no channel.
    std::optional<int> playSound(const SoundPtr& sound, double volume = 1, double pitch = 1,
                                 std::function<void(engine::SoundEnd)> onComplete = {});
    /// Stops a descriptor, or a list's last choice. One with a `fadeout` goes to `stopWithFadeOut`.
    Stopped stopSound(const SoundPtr& sound, Dispose dispose = Dispose::No);
    /// Disposes only of a descriptor that is not playing.
    Stopped stopWithFadeOut(const SoundPtr& sound, double time, Dispose dispose = Dispose::No);
    /// These three do nothing to a variant list.
    void pauseSound(const SoundPtr& sound);
    void resumeSound(const SoundPtr& sound);
    void setSoundVolume(const SoundPtr& sound, double volume);

    /// Answers whether it was loaded by this call.
    bool loadSound(const SoundPtr& sound);
    /// Whether it is on a channel now, paused or not.
    [[nodiscard]] bool isPlaying(const SoundPtr& sound) const;
    [[nodiscard]] bool soundIsLoaded(const SoundPtr& sound) const;

    void loadSoundGroup(const SoundGroup& group);
    void pauseGroup(const SoundGroup& group);
    void resumeGroup(const SoundGroup& group);
    void stopGroup(const SoundGroup& group, Dispose dispose = Dispose::No);
    /// Ignores requests for the group's descriptors until `unmuteGroup`.
    void muteGroup(const SoundGroup& group, bool keepPlaying = false);
    void unmuteGroup(const SoundGroup& group);
    [[nodiscard]] bool isGroupMuted(const SoundGroup& group) const;

    Stopped stopBgm(Dispose dispose = Dispose::No);
    /// Spares the effects with `dontStopSoundWhenDisablingSfx`.
    Stopped stopSfx(Dispose dispose = Dispose::No);
    Stopped stopAll(Dispose dispose = Dispose::No);

    /// These three answer how many channels they changed.
    int stopChannels(const std::vector<int>& channels);
    int pauseChannels(const std::vector<int>& channels);
    int resumeChannels(const std::vector<int>& channels);
    void pauseAllChannels();
    void resumeAllChannels();

    /// Reads the stored switch, which counts as off while another app's music was found playing.
    bool initEnableBgm() { return initSwitch(bgm_); }
    bool initEnableSfx() { return initSwitch(sfx_); }
    /// Also false while a video advertisement plays.
    [[nodiscard]] bool getEnableBgm() const { return bgm_.enabled && !temporarilyDisabled_; }
    [[nodiscard]] bool getEnableSfx() const { return sfx_.enabled && !temporarilyDisabled_; }
    /// The switches as the player set them.
    [[nodiscard]] bool isBgmEnabled() const { return bgm_.enabled; }
    [[nodiscard]] bool isSfxEnabled() const { return sfx_.enabled; }
    /// A change, or `force`, is stored and reported. Switching off stops; switching on starts nothing.
    void setEnableBgm(bool enabled, bool force = false);
    void setEnableSfx(bool enabled, bool force = false);
    /// Whether the switches send analytics hits.
    void setAudioEventLog(bool enabled);

private:
    struct Switch {
        std::string_view settingsKey;
        std::string_view name;
        std::string_view event;
        std::string_view eventParameter;
        bool enabled = true;
    };

    bool initSwitch(Switch& which);
    void setSwitch(Switch& which, bool enabled, bool force, Stopped (QZAudio::*stop)(Dispose));
    void sendHit(const Switch& which, std::string_view occasion);
    void listenForInterruptions();
    [[nodiscard]] std::vector<int> pausePlayingChannels();

    [[nodiscard]] bool mayPlay(const SoundPtr& sound) const;
    [[nodiscard]] bool usesOldMedia(const SoundInfo& sound) const;
    void playOnOldMedia(const SoundPtr& sound);
    [[nodiscard]] int startOnChannel(const SoundPtr& sound, engine::PlayOptions options);
    [[nodiscard]] std::vector<int> channelsOf(const SoundPtr& sound) const;
    [[nodiscard]] std::vector<int> recordedChannels() const;
    Stopped stopLoaded(bool (*belongs)(const SoundInfo&), Dispose dispose);

    const CoreContext& core_;
    engine::Audio& audio_;
    QZSettingsFile& settings_;
    std::shared_ptr<OldMediaApi> oldMedia_;  // null where it does not apply

    std::map<SoundPtr, std::shared_ptr<engine::Sound>> loadedSounds_;  // null for an event sound
    std::map<int, SoundPtr> soundChannels_;  // what was last started on each, until it is stopped or fades
    SoundHistory history_;
    std::set<SoundGroup> mutedGroups_;

    Switch bgm_{"kQZBgmEnabled", "BGM", "qz_change_bgm", "qz_bgm"};
    Switch sfx_{"kQZSfxEnabled", "SFX", "qz_change_sfx", "qz_sfx"};
    bool audioEventLogsEnabled_;
    bool playingMusic_ = false;  // another app's
    bool temporarilyDisabled_ = false;

    std::vector<int> pausedForVideo_;
    std::vector<int> pausedForSuspend_;
    std::vector<engine::Handle> listeners_;
};

}  // namespace qz
