#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string_view>
#include <vector>

namespace engine {

class Faults;
class FileSystem;
class Mixer;
class Sound;

enum class AudioOutput {
    /// Nothing is decoded or mixed; sounds still take their time, on frame time.
    Silent,
    /// The system's sound device, or `Silent` when there is none.
    Device,
    /// Mixed on frame time into memory, for `takeMix`.
    Loopback,
};

/// How a playback ended.
struct SoundEnd {
    int channel = 0;
    /// True when it ran to its end or its duration limit, false when it was stopped or faded out.
    bool completed = false;
};

struct PlayOptions {
    /// 0 takes the first free channel.
    int channel = 0;
    /// Repeats after the first play; -1 repeats without end.
    int loops = 0;
    /// Playback stops after this many milliseconds.
    std::optional<double> duration{};
    /// Called once, from a later frame, however the playback ends.
    std::function<void(SoundEnd)> onComplete{};
};

/// Plays Ogg Vorbis sounds on channels numbered from 1 to `kChannelCount`.
///
/// A channel keeps its volume and its cap from one sound to the next. It keeps its sound alive too, so
/// disposing of a sound is dropping the pointer, at any time. Calls that name no valid channel do nothing.
///
/// The output is opened by the first call that needs it rather than at the start, which then does not wait
/// for the sound device or for the libraries that it and the decoder need; what plays, and when, is the
/// same. A library that cannot be loaded is reported once: without OpenAL the output is silent, and without
/// the decoder no sound loads.
class Audio {
public:
    static constexpr int kChannelCount = 32;
    static constexpr int kMixRate = 44100;

    Audio(const FileSystem& files, Faults& faults, AudioOutput output);
    ~Audio();

    /// The output in use, which is `Silent` when the one asked for could not be opened. Opens it.
    [[nodiscard]] AudioOutput output() const;
    /// Whether the output has been opened, or found missing.
    [[nodiscard]] bool isOpen() const { return !unopened_; }

    /// Loads a resource whole, for any number of channels at once. Null if it is missing or unreadable, or
    /// when the decoder cannot be loaded, which is reported once.
    [[nodiscard]] std::shared_ptr<Sound> loadSound(std::string_view file);
    /// Opens a resource to be decoded as it plays. Null if it is missing or unreadable.
    /// Each play starts from the beginning, so there is nothing to rewind.
    [[nodiscard]] std::shared_ptr<Sound> loadStream(std::string_view file);

    /// Starts the sound at pitch 1. Answers its channel, or 0 when the sound is null or no channel is free.
    int play(std::shared_ptr<Sound> sound, PlayOptions options = {});
    /// These three answer whether the channel's state changed.
    bool stop(int channel);
    bool pause(int channel);
    bool resume(int channel);

    /// Ends any fade of the channel.
    void setVolume(int channel, double volume);
    /// Caps the volume, also during a fade.
    void setMaxVolume(int channel, double volume);
    /// Multiplies the speed and the pitch of the sound that is playing.
    void setPitch(int channel, double pitch);
    void setMasterVolume(double volume);
    /// Moves the volume linearly to `volume` over `time` milliseconds of playing.
    void fade(int channel, double volume, double time);
    /// Fades to silence, then stops the channel and gives it back the volume that it had.
    void fadeOut(int channel, double time);

    /// Playing or paused.
    [[nodiscard]] bool isActive(int channel) const;
    [[nodiscard]] bool isPlaying(int channel) const;
    [[nodiscard]] bool isPaused(int channel) const;
    /// What the channel is playing, or null.
    [[nodiscard]] const Sound* soundOn(int channel) const;
    [[nodiscard]] double volume(int channel) const;
    [[nodiscard]] double maxVolume(int channel) const;
    [[nodiscard]] double pitch(int channel) const;

    /// Moves every channel on by one frame and delivers the completions. Called by the engine.
    void advance(double elapsed);
    /// Rests the device while the application is suspended. Called by the engine.
    void setSuspended(bool suspended);
    /// With `Loopback`: the mono samples mixed since the last call, at `kMixRate`.
    [[nodiscard]] std::vector<float> takeMix();

private:
    struct Channel;

    [[nodiscard]] Channel* find(int channel);
    [[nodiscard]] const Channel& peek(int channel) const;
    [[nodiscard]] std::shared_ptr<Sound> load(std::string_view file, bool streamed);
    void advance(Channel& channel, double elapsed);
    void finish(Channel& channel, bool completed);
    void carryOnSilently();
    /// Reports that a library that sounds need cannot be loaded.
    void tellUnplayable(const std::runtime_error& error) const;
    /// Opens the output if it is not yet open; null when silent.
    const std::shared_ptr<Mixer>& mixer() const;

    const FileSystem& files_;
    Faults& faults_;
    mutable std::optional<AudioOutput> unopened_;  // the output asked for, until it is opened
    mutable std::shared_ptr<Mixer> mixer_;         // null when silent
    bool noDecoder_ = false;  // once the decoder could not be loaded, it is not tried again
    bool suspended_ = false;
    std::vector<Channel> channels_;  // by number; the first stays idle
    std::vector<std::function<void()>> completions_;
    double masterVolume_ = 1;
};

}  // namespace engine
