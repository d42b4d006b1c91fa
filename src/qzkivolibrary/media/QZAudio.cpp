/*
 * Plays sound descriptors on the engine's channels, or through the old media interface on Android
 * before version 5. A request passes the history, which may ignore it or pick a variant, then the
 * switches and muted groups, then loading on demand, and last takes a channel. That channel is
 * recorded in soundChannels_, which the calls that stop, pause, resume or set the volume of a
 * descriptor search to find where it plays. The two switches are kept in the settings and reported
 * to analytics, while videos and suspension pause channels without changing the switches.
 */
#include "qzkivolibrary/media/QZAudio.hpp"

#include <algorithm>
#include <nlohmann/json.hpp>
#include <utility>

#include "engine/Engine.hpp"
#include "qzkivolibrary/core/AnalyticsSink.hpp"
#include "qzkivolibrary/core/Assert.hpp"
#include "qzkivolibrary/core/CoreContext.hpp"
#include "qzkivolibrary/core/Print.hpp"
#include "qzkivolibrary/core/QZNotification.hpp"
#include "qzkivolibrary/media/AdVideoSignals.hpp"
#include "qzkivolibrary/media/AudioPlugins.hpp"
#include "qzkivolibrary/storage/QZSettingsFile.hpp"

namespace qz {
namespace {

constexpr std::string_view kLogEventSettingsKey = "kLogEventSettingsKey";

/// Warns when it is absent.
template <class Pointer>
bool isGiven(const Pointer& pointer, std::string_view attempt) {
    if (!pointer) print("QZAudio : WARNING : Trying to {}", attempt);
    return pointer != nullptr;
}

/// Warns and has no members when the group is absent.
std::vector<SoundPtr> membersOf(const SoundGroup& group, std::string_view verb) {
    if (group) return *group;
    print("WARNING : QZAudio : Trying to {} nil Sound Group", verb);
    return {};
}

}  // namespace

// The order matters: initSwitch reads playingMusic_, so the audio session is asked before the
// switches are initialised, and it sends hits, so the log setting is read earlier still.
QZAudio::QZAudio(const CoreContext& core, QZSettingsFile& settings)
    : core_(core),
      audio_(core.engine.audio),
      settings_(settings),
      history_(core.engine.random),
      audioEventLogsEnabled_(settings.read(kLogEventSettingsKey, true)) {
    const Platform& platform = core.platform;
    // On other platforms and versions the pointer stays null, and usesOldMedia tests it first, so
    // the calls on oldMedia_ are reached only where it was found.
    if (platform.android && platform.majorVersion < 5) oldMedia_ = core.engine.plugins.find<OldMediaApi>();
    if (const auto session = platform.ios ? core.engine.plugins.find<AudioSession>() : nullptr) {
        session->setAmbientMixMode();
        playingMusic_ = session->otherAudioIsPlaying();
    }
    initEnableBgm();
    initEnableSfx();
    listenForInterruptions();
    audio_.setMasterVolume(1);
}

std::optional<int> QZAudio::playSound(const SoundPtr& sound, double volume, double pitch,
                                      std::function<void(engine::SoundEnd)> onComplete) {
    if (!sound) {
        print("WARNING : QZAudio : playSound - soundInfo is nil!");
        return std::nullopt;
    }
    // An accepted request starts the interval at once, even if a switch or a muted group then
    // refuses to play it.
    if (!history_.accept(sound, core_.engine.clock.frameTime())) return std::nullopt;
    // Endless music that a list chose stays its choice, so the request is repeated with that
    // variant. The variant is a plain descriptor, so the repeated call does not come back here,
    // but it does apply the variant's own minimum interval.
    if (const SoundPtr endless = sound->isVariantList() ? history_.endlessChoice(sound) : nullptr) {
        return playSound(endless, volume, pitch, std::move(onComplete));
    }
    const SoundPtr chosen = sound->isVariantList() ? history_.chooseVariant(sound) : sound;
    // The test takes the chosen variant, not the list, because groups hold plain descriptors and
    // the variant decides which switch applies.
    if (!mayPlay(chosen)) return std::nullopt;

    // A descriptor of type Sound gets no loading here. On the engine's channels it plays only if
    // loadSound was called before; otherwise startOnChannel answers 0.
    if (!soundIsLoaded(chosen) && chosen->mediaAPIType != MediaApiType::Sound) {
        print("WARNING : QZAudio : playSound - playing sound was not loaded (will load sound file: '{}')",
              chosen->file);
        loadSound(chosen);
    }
    // There is no channel on this path, so nothing is recorded, and volume, pitch and onComplete
    // are not used.
    if (usesOldMedia(*chosen)) {
        playOnOldMedia(chosen);
        return std::nullopt;
    }

    const int channel = startOnChannel(
        chosen, {.loops = chosen->loops, .duration = chosen->duration, .onComplete = std::move(onComplete)});
    if (channel == 0) {
        print("WARNING : QZAudio : playSound - audio.play failed for '{}'", chosen->file);
        return 0;
    }
    // This replaces the record of whatever was started on the channel before. The record of a
    // sound that ended by itself stays until then or until it is stopped, so a record alone does
    // not prove that something is heard.
    soundChannels_[channel] = chosen;
    audio_.setMaxVolume(channel, volume);
    // With a fade-in the volume climbs from 0 towards 1, and the cap set above holds it at the
    // requested level: for a volume of 0.4, what is heard rises to 0.4 and stays there.
    audio_.setVolume(channel, chosen->fadein ? 0 : volume);
    audio_.setPitch(channel, pitch);
    if (chosen->fadein) audio_.fade(channel, 1, *chosen->fadein);
    return channel;
}

QZAudio::Stopped QZAudio::stopSound(const SoundPtr& sound, Dispose dispose) {
    // From here on only a plain descriptor is handled. Null means a nil sound or a list without a
    // choice, and both are answered with success false.
    const SoundPtr plain = isGiven(sound, "stop nil sound") ? history_.forgetChoice(sound) : nullptr;
    if (!plain) return {.success = false};
    if (usesOldMedia(*plain)) {
        if (plain->mediaAPIType == MediaApiType::Sound) oldMedia_->stopSound();
        return {.channels = 1};
    }
    // The fade-out path answers 0 channels, however many begin to fade.
    if (plain->fadeout) return stopWithFadeOut(plain, *plain->fadeout, dispose);
    const int stopped = stopChannels(channelsOf(plain));
    // Erasing drops this class's hold on the engine's sound; a later request has to load it again.
    if (dispose == Dispose::Yes) loadedSounds_.erase(plain);
    return {.channels = stopped};
}

QZAudio::Stopped QZAudio::stopWithFadeOut(const SoundPtr& sound, double time, Dispose dispose) {
    if (!isGiven(sound, "stop nil sound")) return {.success = false};
    if (usesOldMedia(*sound)) {
        if (sound->mediaAPIType == MediaApiType::Sound) oldMedia_->stopSound();
        return {};
    }
    const std::vector<int> channels = channelsOf(sound);
    for (const int channel : channels) {
        // A fade runs only while its channel plays: a paused one would be held for good.
        if (audio_.isPaused(channel)) {
            audio_.stop(channel);
        } else {
            // From what is heard: a fade-in leaves the volume at 1, above the cap.
            audio_.setVolume(channel, std::min(audio_.volume(channel), audio_.maxVolume(channel)));
            audio_.fadeOut(channel, time);
        }
        // A fading channel is forgotten at once, so later calls to pause, resume or stop the
        // descriptor pass it by. The loop runs over a copied list, so the erasure does not disturb
        // it.
        soundChannels_.erase(channel);
    }
    if (channels.empty() && dispose == Dispose::Yes) loadedSounds_.erase(sound);
    return {};
}

void QZAudio::pauseSound(const SoundPtr& sound) {
    if (isGiven(sound, "pause nil sound")) pauseChannels(channelsOf(sound));
}

void QZAudio::resumeSound(const SoundPtr& sound) {
    if (isGiven(sound, "resume nil sound")) resumeChannels(channelsOf(sound));
}

void QZAudio::setSoundVolume(const SoundPtr& sound, double volume) {
    if (!isGiven(sound, "set volume of nil sound")) return;
    for (const int channel : channelsOf(sound)) audio_.setVolume(channel, volume);
}

bool QZAudio::loadSound(const SoundPtr& sound) {
    if (!isGiven(sound, "load nil sound") || soundIsLoaded(sound)) return false;
    if (sound->isVariantList()) {
        print("QZAudio : WARNING : Trying to load an array of sounds, skipped.");
        return false;
    }
    check(!sound->file.empty(), "ERROR : QZAudio : loadSound - sound.file not found!");

    if (!usesOldMedia(*sound)) {
        auto loaded = sound->isBackground ? audio_.loadStream(sound->file) : audio_.loadSound(sound->file);
        // A failed load adds no entry, so the descriptor still counts as not loaded and a later
        // call tries again.
        if (loaded) loadedSounds_.emplace(sound, std::move(loaded));
    } else if (sound->mediaAPIType == MediaApiType::Sfx) {
        print("QZAudio : loading sound with old media api : \t{}", sound->file);
        // The null value only marks the event sound as loaded. It does not reach the engine,
        // because playSound sends such descriptors to playOnOldMedia.
        if (oldMedia_->loadEventSound(sound->file)) loadedSounds_.emplace(sound, nullptr);
    }
    return soundIsLoaded(sound);
}

bool QZAudio::soundIsLoaded(const SoundPtr& sound) const {
    return isGiven(sound, "check if nil sound is loaded") && loadedSounds_.contains(sound);
}

void QZAudio::loadSoundGroup(const SoundGroup& group) {
    for (const SoundPtr& sound : membersOf(group, "load")) loadSound(sound);
}

void QZAudio::pauseGroup(const SoundGroup& group) {
    for (const SoundPtr& sound : membersOf(group, "pause")) pauseSound(sound);
}

void QZAudio::resumeGroup(const SoundGroup& group) {
    for (const SoundPtr& sound : membersOf(group, "resume")) resumeSound(sound);
}

void QZAudio::stopGroup(const SoundGroup& group, Dispose dispose) {
    for (const SoundPtr& sound : membersOf(group, "stop")) stopSound(sound, dispose);
}

// Muting goes by the group's pointer, so a descriptor in two muted groups stays silent until both
// are unmuted. With keepPlaying, what already sounds goes on and only new requests are refused.
void QZAudio::muteGroup(const SoundGroup& group, bool keepPlaying) {
    if (!isGiven(group, "mute nil sound group")) return;
    if (!keepPlaying) stopGroup(group);
    mutedGroups_.insert(group);
}

void QZAudio::unmuteGroup(const SoundGroup& group) {
    if (isGiven(group, "unmute nil sound group")) mutedGroups_.erase(group);
}

bool QZAudio::isGroupMuted(const SoundGroup& group) const {
    return isGiven(group, "check if nil sound group is mute") && mutedGroups_.contains(group);
}

QZAudio::Stopped QZAudio::stopBgm(Dispose dispose) {
    return stopLoaded([](const SoundInfo& sound) { return sound.isBackground; }, dispose);
}

QZAudio::Stopped QZAudio::stopSfx(Dispose dispose) {
    return stopLoaded(
        [](const SoundInfo& sound) { return !sound.isBackground && !sound.dontStopSoundWhenDisablingSfx; },
        dispose);
}

QZAudio::Stopped QZAudio::stopAll(Dispose dispose) {
    return stopLoaded([](const SoundInfo& /*sound*/) { return true; }, dispose);
}

// The record is erased even when the engine reports nothing to stop, and such a channel is left
// out of the count.
int QZAudio::stopChannels(const std::vector<int>& channels) {
    int stopped = 0;
    for (const int channel : channels) {
        if (audio_.stop(channel)) ++stopped;
        soundChannels_.erase(channel);
    }
    return stopped;
}

int QZAudio::pauseChannels(const std::vector<int>& channels) {
    // The predicate does the pausing itself, so each channel is visited once and those that answer
    // true are counted.
    return static_cast<int>(
        std::ranges::count_if(channels, [&](int channel) { return audio_.pause(channel); }));
}

int QZAudio::resumeChannels(const std::vector<int>& channels) {
    return static_cast<int>(
        std::ranges::count_if(channels, [&](int channel) { return audio_.resume(channel); }));
}

void QZAudio::pauseAllChannels() {
    pauseChannels(recordedChannels());
}

void QZAudio::resumeAllChannels() {
    resumeChannels(recordedChannels());
}

void QZAudio::setEnableBgm(bool enabled, bool force) {
    setSwitch(bgm_, enabled, force, &QZAudio::stopBgm);
}

void QZAudio::setEnableSfx(bool enabled, bool force) {
    setSwitch(sfx_, enabled, force, &QZAudio::stopSfx);
}

void QZAudio::setAudioEventLog(bool enabled) {
    audioEventLogsEnabled_ = enabled;
    settings_.write(kLogEventSettingsKey, enabled);
}

bool QZAudio::initSwitch(Switch& which) {
    // Another app's music turns the switch off for this session only. The stored value is not
    // written, so a stored true is read as true again at the next start.
    which.enabled = settings_.read(which.settingsKey, true) && !playingMusic_;
    sendHit(which, "on Session Start");
    return which.enabled;
}

// An unchanged value returns early unless forced. Sounds are stopped without disposal, so they
// remain loaded for when the switch goes on again. The analytics event is sent even when the log
// setting silences the hit.
void QZAudio::setSwitch(Switch& which, bool enabled, bool force, Stopped (QZAudio::*stop)(Dispose)) {
    if (enabled == which.enabled && !force) return;
    which.enabled = enabled;
    settings_.write(which.settingsKey, enabled);
    if (!enabled) (this->*stop)(Dispose::No);
    sendHit(which, "State changed");
    core_.analytics.logEvent(which.event, Json::object({{which.eventParameter, enabled}}));
}

void QZAudio::sendHit(const Switch& which, std::string_view occasion) {
    if (!audioEventLogsEnabled_) return;
    // Switching music off gives the action "BGM State changed" with the label "Disabled".
    core_.analytics.sendEventHit("QZ-Audio", fmt::format("{} {}", which.name, occasion),
                                 which.enabled ? "Enabled" : "Disabled");
}

void QZAudio::listenForInterruptions() {
    listeners_.push_back(core_.bus.registerListener(kQZAdsWillStartVideo, [this] {
        temporarilyDisabled_ = true;
        // Videos and suspension keep separate lists. If channels 1 and 2 were paused for a video
        // and the application is then suspended, neither is playing, so neither enters the second
        // list; resuming the application leaves them paused until the video stops.
        pausedForVideo_ = pausePlayingChannels();
    }));
    listeners_.push_back(core_.bus.registerListener(kQZAdsDidStopVideo, [this] {
        temporarilyDisabled_ = false;
        // Taking the list empties it, so a repeated stop signal resumes nothing twice.
        resumeChannels(std::exchange(pausedForVideo_, {}));
    }));
    listeners_.push_back(core_.engine.onApplication.listen([this](engine::ApplicationEvent event) {
        if (event == engine::ApplicationEvent::Suspend) pausedForSuspend_ = pausePlayingChannels();
        if (event == engine::ApplicationEvent::Resume) resumeChannels(std::exchange(pausedForSuspend_, {}));
    }));
}

std::vector<int> QZAudio::pausePlayingChannels() {
    std::vector<int> playing = recordedChannels();
    // Channels that were already paused are dropped, so the later resume does not start what the
    // game itself had paused.
    std::erase_if(playing, [&](int channel) { return !audio_.isPlaying(channel); });
    pauseChannels(playing);
    return playing;
}

bool QZAudio::mayPlay(const SoundPtr& sound) const {
    // Dereferencing is possible because muteGroup admits no null group.
    const auto holdsSound = [&](const SoundGroup& group) { return std::ranges::count(*group, sound) > 0; };
    return (sound->isBackground ? getEnableBgm() : getEnableSfx()) &&
           std::ranges::none_of(mutedGroups_, holdsSound);
}

bool QZAudio::usesOldMedia(const SoundInfo& sound) const {
    // The last operand asks whether a type is given at all, not which one. Music stays on the
    // engine's channels in any case.
    return oldMedia_ && !sound.isBackground && sound.mediaAPIType;
}

void QZAudio::playOnOldMedia(const SoundPtr& sound) {
    if (sound->mediaAPIType == MediaApiType::Sound) {
        oldMedia_->playSound(sound->file);
    } else if (soundIsLoaded(sound)) {
        oldMedia_->playEventSound(sound->file);
    }
}

int QZAudio::startOnChannel(const SoundPtr& sound, engine::PlayOptions options) {
    const auto loaded = loadedSounds_.find(sound);
    if (loaded == loadedSounds_.end()) return 0;
    // Without wanted channels there is a single attempt, so the options can be moved. In the loop
    // below they are copied, since a later attempt needs the callback again: with channels 3 and
    // 4, a 0 from channel 3 leads to a try on 4.
    if (sound->channel.empty()) return audio_.play(loaded->second, std::move(options));
    for (const int wanted : sound->channel) {
        options.channel = wanted;
        if (const int channel = audio_.play(loaded->second, options)) return channel;
    }
    return 0;
}

bool QZAudio::isPlaying(const SoundPtr& sound) const {
    // The engine is asked as well, because the record outlives a sound that ended by itself. A
    // variant list answers false, as only its variants are recorded.
    return std::ranges::any_of(channelsOf(sound),
                               [&](int channel) { return audio_.soundOn(channel) != nullptr; });
}

std::vector<int> QZAudio::channelsOf(const SoundPtr& sound) const {
    std::vector<int> channels = recordedChannels();
    // The lookup cannot fail, since the numbers were just taken from the same map.
    std::erase_if(channels, [&](int channel) { return soundChannels_.at(channel) != sound; });
    return channels;
}

std::vector<int> QZAudio::recordedChannels() const {
    std::vector<int> channels;
    for (const auto& entry : soundChannels_) channels.push_back(entry.first);
    return channels;
}

QZAudio::Stopped QZAudio::stopLoaded(bool (*belongs)(const SoundInfo&), Dispose dispose) {
    std::vector<SoundPtr> sounds;  // disposing changes the map
    for (const auto& entry : loadedSounds_) {
        if (belongs(*entry.first)) sounds.push_back(entry.first);
    }
    Stopped total;
    // Going through stopSound also resets the choice of the lists these sounds came from. With one
    // sound on two channels and another that fades out, the total is 2.
    for (const SoundPtr& sound : sounds) total.channels += stopSound(sound, dispose).channels;
    return total;
}

}  // namespace qz
