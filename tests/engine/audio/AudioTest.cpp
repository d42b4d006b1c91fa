/*
 * Plays generated tones through `Audio` and checks how long they last, which channels they get and
 * how loud the mix is. Time passes only through `advance`, so the tests step the clock themselves
 * in 10 ms frames instead of waiting. The timing and channel tests run once for each output; those
 * that measure the mix use the loopback alone. Both kinds share one fixture, which holds the
 * files, the collected errors and the `Audio` under test.
 */
#include "engine/audio/Audio.hpp"

#include <gmock/gmock.h>

#include <algorithm>
#include <cmath>
#include <numeric>
#include <ostream>

#include "engine/base/Faults.hpp"
#include "engine/io/FileSystem.hpp"
#include "support/TempDirectory.hpp"
#include "support/Tone.hpp"

namespace engine {

// GoogleTest finds this by argument-dependent lookup, so it has to stand in the enum's own
// namespace, outside the unnamed one. It also supplies the test name suffixes, which may hold only
// letters, digits and underscores.
void PrintTo(AudioOutput output, std::ostream* out) {
    *out << (output == AudioOutput::Silent ? "Silent" : "Loopback");
}

namespace {

struct AudioFixture {
    explicit AudioFixture(AudioOutput output) : audio(files, faults, output) {
        root.write("beep.ogg", support::oggTone(200));
        root.write("music.ogg", support::oggTone(4000));
        // Starts with the marker of an Ogg page, so the file looks right at first and fails only
        // when read further.
        root.write("broken.ogg", "OggS and then nothing of use");
    }

    // Rounds up to whole frames: `run(25)` advances 30 ms.
    std::vector<float> run(int milliseconds) {
        for (int i = 0; i < milliseconds; i += 10) audio.advance(10);
        return audio.takeMix();
    }

    /// The root mean square of the next 100 ms, once a change has settled.
    double loudness() {
        // This mix is thrown away, so the measurement covers 50 to 150 ms after the call. Each
        // call moves the clock on by 150 ms, which matters during a fade.
        run(50);
        const auto mix = run(100);
        return std::sqrt(std::inner_product(mix.begin(), mix.end(), mix.begin(), 0.0) /
                         static_cast<double>(mix.size()));
    }

    /// How long the sound plays, and how it ends.
    std::pair<int, bool> timeOf(std::shared_ptr<Sound> sound, PlayOptions options,
                                const std::function<void(int)>& adjust = {}) {
        std::optional<SoundEnd> end;
        options.onComplete = [&](SoundEnd how) { end = how; };
        const int channel = audio.play(std::move(sound), std::move(options));
        // Runs before the count starts, so time that `adjust` itself lets pass is not part of the
        // answer.
        if (adjust) adjust(channel);
        int time = 0;
        // The limit keeps a sound that never ends from hanging the test; it then answers 20000 and
        // false.
        for (; !end && time < 20'000; time += 10) run(10);
        return {time, end && end->completed};
    }

    // The order of the members matters: `audio` is built from `files` and `faults`, so it comes
    // after them and is destroyed before them.
    support::TempDirectory root;
    FileSystem files{{.resources = root.path()}};
    std::vector<std::string> errors;
    Faults faults{[this](const UnhandledError& error) { errors.push_back(error.message); }};
    Audio audio;
};

struct AudioTest : testing::TestWithParam<AudioOutput>, AudioFixture {
    AudioTest() : AudioFixture(GetParam()) {}
};
INSTANTIATE_TEST_SUITE_P(Outputs, AudioTest, testing::Values(AudioOutput::Silent, AudioOutput::Loopback),
                         testing::PrintToStringParamName());

// Leaves room for the 10 ms frames and a completion that comes a little late: `Lasts(200)` accepts
// 190 to 220.
auto Lasts(int time, bool completed = true) {
    return testing::Pair(testing::AllOf(testing::Ge(time - 10), testing::Le(time + 20)), completed);
}

TEST_P(AudioTest, SoundsTakeTheirTime) {
    ASSERT_EQ(audio.output(), GetParam());
    const auto beep = audio.loadSound("beep.ogg");
    EXPECT_THAT(timeOf(beep, {}), Lasts(200));
    // `loops` counts the repeats after the first pass: 12 passes of 200 ms make 2400. With -1 the
    // sound repeats until its `duration` ends it, which still counts as completed, while a fade
    // out does not.
    EXPECT_THAT(timeOf(beep, {.loops = 11}), Lasts(2400));
    EXPECT_THAT(timeOf(beep, {.loops = -1, .duration = 3000}), Lasts(3000));
    EXPECT_THAT(timeOf(audio.loadStream("music.ogg"), {.loops = 1}), Lasts(8000));
    EXPECT_THAT(timeOf(beep, {}, [&](int channel) { audio.setPitch(channel, 2); }), Lasts(100));
    EXPECT_THAT(timeOf(beep, {.loops = -1}, [&](int channel) { audio.fadeOut(channel, 500); }),
                Lasts(500, false));
    // The fade out above took this channel down to silence; its volume must be back at 1 for the
    // next sound.
    EXPECT_EQ(audio.volume(1), 1);
    const auto pauseHalfway = [&](int channel) {
        run(100);
        audio.pause(channel);
        run(1000);
        audio.resume(channel);
    };
    // The beep lasts 200 ms and 100 of them play before the pause, so 100 are left; the 1000 ms
    // spent paused use up none.
    EXPECT_THAT(timeOf(beep, {}, pauseHalfway), Lasts(100));
}

TEST_P(AudioTest, AnswersChannelZeroWhenItCannotPlay) {
    for (const char* file : {"missing.ogg", "broken.ogg"}) {
        EXPECT_EQ(audio.play(audio.loadSound(file)), 0);
        EXPECT_EQ(audio.play(audio.loadStream(file)), 0);
    }
    const auto beep = audio.loadSound("beep.ogg");
    EXPECT_EQ(audio.play(beep, {.channel = 33}), 0);
    for (int channel = 1; channel <= Audio::kChannelCount; ++channel) EXPECT_EQ(audio.play(beep), channel);
    EXPECT_EQ(audio.play(beep), 0);
    // Frees one channel among full ones. A request for the busy channel 6 is refused rather than
    // moved to 7, while a play that names no channel finds 7.
    EXPECT_TRUE(audio.stop(7));
    EXPECT_EQ(audio.play(beep, {.channel = 6}), 0);
    EXPECT_EQ(audio.play(beep), 7);
}

TEST_P(AudioTest, CompletionsComeOnALaterFrameAndMayThrowOrPlay) {
    const auto beep = audio.loadSound("beep.ogg");
    audio.stop(audio.play(beep, {.onComplete = [](SoundEnd) { throw std::runtime_error("oops"); }}));
    audio.stop(
        audio.play(beep, {.onComplete = [&](SoundEnd end) { audio.play(beep, {.channel = end.channel}); }}));
    // Both sounds have been stopped, but neither callback has run yet. The next frame calls both:
    // the first one's exception reaches `faults`, and the second still starts its beep on channel
    // 1.
    EXPECT_FALSE(audio.isActive(1));
    run(10);
    EXPECT_TRUE(audio.isPlaying(1));
    EXPECT_THAT(errors, testing::ElementsAre("oops"));
}

struct MixTest : testing::Test, AudioFixture {
    MixTest() : AudioFixture(AudioOutput::Loopback) {}
};

TEST_F(MixTest, VolumeCapFadeAndPauseAreHeard) {
    const int channel = audio.play(audio.loadStream("music.ogg"));
    const double full = loudness();
    EXPECT_GT(full, 0.2);
    audio.setVolume(channel, 0.5);
    EXPECT_NEAR(loudness() / full, 0.5, 0.02);

    audio.setVolume(channel, 0);
    audio.setMaxVolume(channel, 0.6);
    audio.fade(channel, 1, 1000);
    // The fade rises from 0 to 1 in 1000 ms and is measured from 50 to 150 ms, so about 0.1 is
    // heard. The cap cuts the volume off at 0.6 and does not scale it, which would give 0.06 here.
    EXPECT_NEAR(loudness() / full, 0.1, 0.03);
    run(1000);
    EXPECT_NEAR(loudness() / full, 0.6, 0.02);
    audio.setMasterVolume(0.5);
    // The master volume multiplies what the channel gives: 0.6 times 0.5 is 0.3.
    EXPECT_NEAR(loudness() / full, 0.3, 0.02);
    audio.pause(channel);
    EXPECT_LT(loudness(), 0.001);
}

TEST_F(MixTest, TwoStreamsPlayAtOnceAndPitchIsHeard) {
    const int first = audio.play(audio.loadStream("music.ogg"));
    const int second = audio.play(audio.loadStream("music.ogg"));
    // Both streams start on the same frame with the same tone, so their waves add up exactly and
    // stopping one leaves half.
    const double both = loudness();
    audio.stop(first);
    EXPECT_NEAR(loudness() / both, 0.5, 0.05);

    audio.setPitch(second, 1.5);
    const auto mix = run(1000);
    int cycles = 0;
    // Counts the upward zero crossings, one for each cycle. Over 1000 ms the count is the
    // frequency in hertz: 660 is 1.5 times a tone of 440.
    for (std::size_t i = 1; i < mix.size(); ++i) cycles += mix[i - 1] < 0 && mix[i] >= 0;
    EXPECT_NEAR(cycles, 660, 5);
}

// The output is opened by the first call that needs it: a loopback mixes from the first frame all the same.
TEST(AudioOpeningTest, NothingIsLostBeforeTheOutputIsOpened) {
    support::TempDirectory root;
    root.write("beep.ogg", support::oggTone(200));
    const FileSystem files{{.resources = root.path()}};
    Faults faults{[](const UnhandledError&) {}};
    for (const bool playing : {false, true}) {
        Audio audio(files, faults, AudioOutput::Loopback);
        if (playing) audio.play(audio.loadSound("beep.ogg"));
        audio.advance(100);
        const auto mix = audio.takeMix();
        ASSERT_EQ(mix.size(), std::size_t{Audio::kMixRate / 10});
        // Compares by absolute value but answers the sample itself, which may be negative, hence
        // the second `abs` below.
        const auto loudest = std::ranges::max(mix, {}, [](float sample) { return std::abs(sample); });
        if (playing) {
            EXPECT_GT(std::abs(loudest), 0.2);
        }
    }
}

}  // namespace
}  // namespace engine
