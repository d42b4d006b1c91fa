/*
 * Keeps a table of channels, each of which owns a `Voice` while it is in use, and moves them on
 * once a frame. `play` fills a channel, `advance` applies fades, limits and gain to its voice, and
 * `finish` frees it again, whether it ran out or was stopped. Completions are queued by `finish`
 * and called only at the end of `advance`. The output is opened through `mixer()`, and a null
 * mixer means that voices merely count time.
 */
#include "engine/audio/Audio.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <stdexcept>
#include <utility>

#include "engine/audio/Mixer.hpp"
#include "engine/audio/Sound.hpp"
#include "engine/audio/SoundBuffer.hpp"
#include "engine/audio/Voice.hpp"
#include "engine/audio/VorbisFile.hpp"
#include "engine/base/Faults.hpp"
#include "engine/io/FileSystem.hpp"

namespace engine {
namespace {

// A linear move of a channel's volume; both times are in milliseconds and `elapsed` stands still
// while the channel is paused.
struct Fade {
    double from = 0;
    double to = 0;
    double time = 0;
    double elapsed = 0;
    bool thenStop = false;
};

double clampVolume(double volume) {
    return std::clamp(volume, 0.0, 1.0);
}

bool isChannel(int number) {
    return number >= 1 && number <= Audio::kChannelCount;
}

std::shared_ptr<Mixer> openMixer(AudioOutput output) {
    switch (output) {
        case AudioOutput::Device: return Mixer::openDevice();
        case AudioOutput::Loopback: return Mixer::openLoopback(Audio::kMixRate);
        case AudioOutput::Silent: break;
    }
    return nullptr;
}

}  // namespace

// Volume, cap and number outlast a sound; the other fields belong to one playback and are set by
// `play` or cleared by `finish`.
struct Audio::Channel {
    int number = 0;
    double volume = 1;
    double maxVolume = 1;
    double pitch = 1;
    std::shared_ptr<Sound> sound;
    std::unique_ptr<Voice> voice;  // null while the channel is free
    std::function<void(SoundEnd)> onComplete;
    std::optional<Fade> fade;
    // Infinite when the playback has no limit of its own.
    double timeLeft = 0;
    // Kept so that `carryOnSilently` can make a new voice with the same repeats.
    int loops = 0;
    bool paused = false;
};

// One slot more than there are channels, so that a number is its own index. Slot 0 never gets a
// voice, and `peek` answers from it for numbers out of range.
Audio::Audio(const FileSystem& files, Faults& faults, AudioOutput output)
    : files_(files), faults_(faults), unopened_(output), channels_(kChannelCount + 1) {
    for (int number = 1; number <= kChannelCount; ++number) find(number)->number = number;
}

Audio::~Audio() = default;

AudioOutput Audio::output() const {
    if (!mixer()) return AudioOutput::Silent;
    return mixer_->isLoopback() ? AudioOutput::Loopback : AudioOutput::Device;
}

const std::shared_ptr<Mixer>& Audio::mixer() const {
    // Emptied before the attempt, so a failure is reported once and later calls get null without
    // trying again.
    if (const auto output = std::exchange(unopened_, std::nullopt)) {
        try {
            mixer_ = openMixer(*output);
        } catch (const std::runtime_error& error) {
            tellUnplayable(error);
        }
        // A suspension that came before the output was opened was only noted by `setSuspended`; it
        // takes effect here.
        if (mixer_ && suspended_) mixer_->setRunning(false);
    }
    return mixer_;
}

void Audio::tellUnplayable(const std::runtime_error& error) const {
    faults_.report({fmt::format("Sounds cannot be played: {}", error.what())});
}

std::shared_ptr<Sound> Audio::loadSound(std::string_view file) {
    return load(file, false);
}

std::shared_ptr<Sound> Audio::loadStream(std::string_view file) {
    return load(file, true);
}

// An exception means that the decoder is missing and ends all further loading; a null file
// concerns this resource alone.
std::shared_ptr<Sound> Audio::load(std::string_view file, bool streamed) {
    if (noDecoder_ || !files_.exists(file, Directory::Resources)) return nullptr;
    const auto path = files_.pathFor(file, Directory::Resources);
    std::unique_ptr<VorbisFile> vorbis;
    try {
        vorbis = VorbisFile::open(path);
    } catch (const std::runtime_error& error) {
        noDecoder_ = true;
        tellUnplayable(error);
    }
    if (!vorbis) return nullptr;
    std::shared_ptr<SoundBuffer> buffer;
    // Streams and silent output get a `Sound` without a buffer. The mixer is asked first, so
    // loading a stream opens the output too.
    if (mixer() && !streamed) {
        buffer = SoundBuffer::decode(mixer_, *vorbis, vorbis->frames());
        if (!buffer) return nullptr;
    }
    return std::make_shared<Sound>(Sound::Description{std::string(file), path, vorbis->duration()},
                                   std::move(buffer));
}

int Audio::play(std::shared_ptr<Sound> sound, PlayOptions options) {
    int number = options.channel;
    if (number == 0) {
        // Ends even when every channel is busy: 33 is out of range, so `isActive` reads the idle
        // slot 0. `find` then gives null for 33 and the answer is 0.
        do ++number;
        while (isActive(number));
    }
    Channel* channel = find(number);
    // A busy channel that was asked for by number is refused, not taken over.
    if (!sound || !channel || channel->voice) return 0;

    // Must come before the sound is moved into the channel.
    channel->voice = Voice::create(mixer(), *sound, options.loops);
    channel->sound = std::move(sound);
    channel->onComplete = std::move(options.onComplete);
    channel->timeLeft = options.duration.value_or(std::numeric_limits<double>::infinity());
    channel->loops = options.loops;
    channel->pitch = 1;
    return number;
}

bool Audio::stop(int channel) {
    if (!isActive(channel)) return false;
    finish(*find(channel), false);
    return true;
}

bool Audio::pause(int channel) {
    if (!isPlaying(channel)) return false;
    find(channel)->paused = true;
    find(channel)->voice->pause();
    return true;
}

bool Audio::resume(int channel) {
    if (!isPaused(channel)) return false;
    // The voice starts again at the next `advance`, which skips paused channels.
    find(channel)->paused = false;
    return true;
}

void Audio::setVolume(int channel, double volume) {
    if (Channel* found = find(channel)) {
        found->volume = clampVolume(volume);
        found->fade.reset();
    }
}

void Audio::setMaxVolume(int channel, double volume) {
    if (Channel* found = find(channel)) found->maxVolume = clampVolume(volume);
}

void Audio::setPitch(int channel, double pitch) {
    if (Channel* found = find(channel); found && pitch > 0) found->pitch = pitch;
}

void Audio::setMasterVolume(double volume) {
    masterVolume_ = clampVolume(volume);
}

// Starts from the volume of this moment and replaces a fade that is under way, a fade-out
// included.
void Audio::fade(int channel, double volume, double time) {
    if (isActive(channel))
        find(channel)->fade = {.from = this->volume(channel), .to = clampVolume(volume), .time = time};
}

void Audio::fadeOut(int channel, double time) {
    if (isActive(channel))
        find(channel)->fade = {.from = volume(channel), .to = 0, .time = time, .thenStop = true};
}

bool Audio::isActive(int channel) const {
    return peek(channel).voice != nullptr;
}

bool Audio::isPlaying(int channel) const {
    return isActive(channel) && !isPaused(channel);
}

bool Audio::isPaused(int channel) const {
    return peek(channel).paused;
}

const Sound* Audio::soundOn(int channel) const {
    return peek(channel).sound.get();
}

double Audio::volume(int channel) const {
    return peek(channel).volume;
}

double Audio::maxVolume(int channel) const {
    return peek(channel).maxVolume;
}

double Audio::pitch(int channel) const {
    return peek(channel).pitch;
}

void Audio::advance(double elapsed) {
    // Nothing plays before the output is open, and a device keeps its own time; a loopback is mixed on
    // frame time from the start.
    if (unopened_ && unopened_ != AudioOutput::Loopback) return;
    // Checked before the voices move, so that none of them feeds a device that has gone.
    if (mixer() && !mixer_->isConnected()) carryOnSilently();
    for (Channel& channel : channels_) {
        if (channel.voice && !channel.paused) advance(channel, elapsed);
    }
    // After the voices have filled their queues, so that a sound started since the last frame is
    // already in this mix.
    if (mixer_) mixer_->advance(elapsed);
    // The list is taken out first, because a callback may call `stop` and so add to it; such
    // additions wait for the next frame. The channel is free by now, so a callback may also play
    // on it again.
    for (const auto& completion : std::exchange(completions_, {})) faults_.guard(completion);
}

void Audio::advance(Channel& channel, double elapsed) {
    if (auto& fade = channel.fade) {
        fade->elapsed += elapsed;
        // A fade of no length is over at its first step, so the division below never meets a zero
        // time. A fade from 1 to 0 over 200 ms stands at 0.75 after 50 ms.
        const bool over = fade->elapsed >= fade->time;
        if (over && fade->thenStop) return finish(channel, false);
        channel.volume = over ? fade->to : std::lerp(fade->from, fade->to, fade->elapsed / fade->time);
        if (over) fade.reset();
    }
    channel.timeLeft -= elapsed;
    // The cap applies before the master volume: volume 0.8 with cap 0.5 and master 0.5 gives 0.25.
    const double gain = std::min(channel.volume, channel.maxVolume) * masterVolume_;
    if (channel.timeLeft <= 0 || !channel.voice->advance(elapsed, gain, channel.pitch)) finish(channel, true);
}

void Audio::finish(Channel& channel, bool completed) {
    // An unfinished fade is settled at once. Stopped halfway from 1 to 0.2, the channel is left at
    // 0.2, not 0.6; a fade-out gives back the volume it began with.
    if (channel.fade) channel.volume = channel.fade->thenStop ? channel.fade->from : channel.fade->to;
    channel.fade.reset();
    channel.voice.reset();
    channel.sound.reset();
    channel.paused = false;
    // Queued rather than called, since `finish` also runs inside the loop over the channels.
    if (auto onComplete = std::exchange(channel.onComplete, nullptr)) {
        completions_.emplace_back(
            std::bind_front(std::move(onComplete), SoundEnd{channel.number, completed}));
    }
}

// A device that has gone plays every buffer in no time, so streams would be decoded flat out.
void Audio::carryOnSilently() {
    // `unopened_` stays empty, so `mixer()` answers null from here on and later plays are silent
    // too.
    mixer_.reset();
    for (Channel& channel : channels_) {
        if (channel.voice) channel.voice = Voice::create(nullptr, *channel.sound, channel.loops);
    }
}

void Audio::setSuspended(bool suspended) {
    suspended_ = suspended;
    // Does not open the output just to rest it; `mixer()` reads the flag when it opens.
    if (isOpen() && mixer_) mixer_->setRunning(!suspended);
}

std::vector<float> Audio::takeMix() {
    return mixer() ? mixer_->takeMix() : std::vector<float>{};
}

Audio::Channel* Audio::find(int channel) {
    return isChannel(channel) ? &channels_[static_cast<std::size_t>(channel)] : nullptr;
}

const Audio::Channel& Audio::peek(int channel) const {
    return channels_[isChannel(channel) ? static_cast<std::size_t>(channel) : 0];
}

}  // namespace engine
