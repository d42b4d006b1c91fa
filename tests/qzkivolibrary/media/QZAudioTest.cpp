/*
 * Checks the audio library by listening: the sounds are tones of different pitch, the mixer's
 * output is recorded, and the strength of a tone in it tells whether that sound plays and how
 * loud. The tests go through playing, fading, pausing, the effects and music switches, groups,
 * variant lists, minimum intervals and channel choice. Output, device and plugins have to be set
 * before the first call of audio().
 */
#include <gmock/gmock.h>

#include <complex>
#include <numbers>

#include "engine/audio/Sound.hpp"
#include "qzkivolibrary/media/AdVideoSignals.hpp"
#include "qzkivolibrary/media/AudioPlugins.hpp"
#include "support/LibraryFixture.hpp"
#include "support/Tone.hpp"

namespace qz::test {
namespace {

using namespace testing;
using Stopped = QZAudio::Stopped;

// In the 100 ms that listen records, these make 30, 70 and 120 whole cycles, and the bell at pitch
// 1.5 makes 180. Over whole cycles different tones cancel out, so one hardly shows in the
// measurement of another.
constexpr int kTheme = 300;
constexpr int kCrowd = 700;
constexpr int kBell = 1200;

/// Each sound is a tone of its own, so that its share of the mix can be measured.
struct QZAudioTest : LibraryFixture {
    QZAudioTest() { audioOutput = engine::AudioOutput::Loopback; }

    // An info passed in replaces the default as a whole, so a tone that is to repeat needs loops =
    // -1 again. The file is named by its pitch, which the variant tests compare.
    SoundPtr tone(int hertz, SoundInfo info = {.loops = -1}) {
        info.file = fmt::format("{}.ogg", hertz);
        writeResource(info.file, support::oggTone(1000, hertz));
        return makeSound(std::move(info));
    }
    SoundPtr music(int hertz) { return tone(hertz, {.isBackground = true, .loops = -1}); }

    QZAudio& audio() { return library().audio; }

    /// Lets a change settle for 50 ms, then records 100 ms.
    void listen() {
        advance(50);
        // Thrown away so that the next takeMix holds just the 100 ms after the settling.
        std::ignore = engine().audio.takeMix();
        advance(100);
        mix = engine().audio.takeMix();
    }

    /// The tone's volume in the recording, where 1 is that of its file.
    [[nodiscard]] double volumeOf(double hertz) const {
        std::complex<double> sum;
        double phase = 0;
        for (const float sample : mix) {
            // Turns each sample by the tone's phase and adds it up; other frequencies average out.
            // A sine of peak A over N samples sums to about A * N / 2, so the result is 2 * A, and
            // a tone with a peak of 0.5 measures 1.
            sum += std::polar(1.0, phase) * static_cast<double>(sample);
            phase += 2 * std::numbers::pi * hertz / engine::Audio::kMixRate;
        }
        return 4 * std::abs(sum) / static_cast<double>(mix.size());
    }

    std::vector<int> audible() {
        listen();
        // The result keeps this order, whichever sound began first. A call lets 150 ms pass.
        std::vector tones{kTheme, kCrowd, kBell};
        std::erase_if(tones, [&](int hertz) { return volumeOf(hertz) < 0.05; });
        return tones;
    }

    /// The file that a request plays.
    std::string played(const SoundPtr& sound) {
        const int channel = audio().playSound(sound).value();
        std::string file = engine().audio.soundOn(channel)->file();
        // Stops by channel rather than by sound, because stopSound would set a sequential list
        // back to its first variant.
        audio().stopChannels({channel});
        return file;
    }

    std::vector<float> mix;
};

TEST_F(QZAudioTest, MixesTwoStreamsAndAnEffectAtTheirVolumesAndPitch) {
    const SoundPtr crowd = music(kCrowd);
    audio().playSound(music(kTheme), 0.4);
    audio().playSound(crowd, 0.6);
    audio().playSound(tone(kBell), 0.2, 1.5);
    listen();
    EXPECT_NEAR(volumeOf(kTheme), 0.4, 0.04);
    EXPECT_NEAR(volumeOf(kCrowd), 0.6, 0.04);
    EXPECT_NEAR(volumeOf(kBell * 1.5), 0.2, 0.04);

    audio().setSoundVolume(crowd, 0.3);
    listen();
    EXPECT_NEAR(volumeOf(kCrowd), 0.3, 0.04);
    audio().pauseSound(crowd);
    EXPECT_THAT(audible(), ElementsAre(kTheme));
    audio().resumeSound(crowd);
    EXPECT_THAT(audible(), ElementsAre(kTheme, kCrowd));
}

TEST_F(QZAudioTest, FadesInUpToTheVolumeAndOutToSilence) {
    const SoundPtr theme = tone(kTheme, {.isBackground = true, .loops = -1, .fadein = 500, .fadeout = 1000});
    audio().playSound(theme, 0.5);
    listen();
    EXPECT_NEAR(volumeOf(kTheme), 0.2, 0.06);
    advance(500);
    listen();
    EXPECT_NEAR(volumeOf(kTheme), 0.5, 0.04);

    EXPECT_EQ(audio().stopSound(theme, QZAudio::Dispose::Yes), (Stopped{0, true}));
    // While the first stop is fading, the sound stays loaded although disposal was asked for. The
    // second stop unloads it, and yet the rest of the fade is heard.
    EXPECT_TRUE(audio().soundIsLoaded(theme));
    audio().stopSound(theme, QZAudio::Dispose::Yes);
    EXPECT_FALSE(audio().soundIsLoaded(theme));
    advance(400);
    listen();
    // 400 ms, 50 of settling and half of the recording are 500 of the 1000 ms fade, which leaves
    // half of 0.5.
    EXPECT_NEAR(volumeOf(kTheme), 0.25, 0.06);
    advance(500);
    EXPECT_THAT(audible(), IsEmpty());
}

TEST_F(QZAudioTest, EachSwitchSilencesItsOwnClassAndIsRemembered) {
    const SoundPtr theme = music(kTheme);
    const SoundPtr bell = tone(kBell);
    audio().playSound(theme);
    audio().playSound(bell);
    audio().playSound(tone(kCrowd, {.loops = -1, .dontStopSoundWhenDisablingSfx = true}));

    EXPECT_TRUE(audio().isSfxEnabled());
    audio().setEnableSfx(false);
    // Setting the same state again reports nothing: the hits below hold one SFX change.
    audio().setEnableSfx(false);
    EXPECT_FALSE(audio().isSfxEnabled());
    EXPECT_FALSE(audio().playSound(bell));
    EXPECT_THAT(audible(), ElementsAre(kTheme, kCrowd));
    audio().setEnableBgm(false);
    EXPECT_FALSE(audio().isBgmEnabled());
    audio().setAudioEventLog(false);
    // The theme does not come back with the switch; it has to be played again. With the event log
    // off, this change and the restart add no hits, though the qz_change_bgm event is still
    // expected.
    audio().setEnableBgm(true);
    EXPECT_THAT(audible(), ElementsAre(kCrowd));

    restart();
    EXPECT_FALSE(audio().isSfxEnabled());
    EXPECT_TRUE(audio().isBgmEnabled());
    audio().playSound(theme);
    audio().playSound(bell);
    EXPECT_THAT(audible(), ElementsAre(kTheme));
    std::erase_if(analytics.hits, [](const std::string& hit) { return !hit.starts_with("QZ-Audio"); });
    EXPECT_THAT(analytics.hits,
                ElementsAre("QZ-Audio/BGM on Session Start/Enabled", "QZ-Audio/SFX on Session Start/Enabled",
                            "QZ-Audio/SFX State changed/Disabled", "QZ-Audio/BGM State changed/Disabled"));
    EXPECT_THAT(analytics.events,
                IsSupersetOf({R"(qz_change_sfx {"qz_sfx":false})", R"(qz_change_bgm {"qz_bgm":true})"}));
}

TEST_F(QZAudioTest, VideosAndSuspensionPauseOnlyWhatWasPlaying) {
    const SoundPtr crowd = music(kCrowd);
    audio().playSound(music(kTheme));
    audio().playSound(crowd);
    // Paused by the caller, so neither the end of the video nor a resume may start it again.
    audio().pauseSound(crowd);

    bus().notify(kQZAdsWillStartVideo);
    EXPECT_FALSE(audio().playSound(tone(kBell)));
    engine().notify(engine::ApplicationEvent::Suspend);
    // Resuming the app in the middle of a video must not bring the sound back, as the video still
    // holds it.
    engine().notify(engine::ApplicationEvent::Resume);
    EXPECT_THAT(audible(), IsEmpty());
    bus().notify(kQZAdsDidStopVideo);
    EXPECT_THAT(audible(), ElementsAre(kTheme));

    engine().notify(engine::ApplicationEvent::Suspend);
    EXPECT_THAT(audible(), IsEmpty());
    engine().notify(engine::ApplicationEvent::Resume);
    EXPECT_THAT(audible(), ElementsAre(kTheme));
}

TEST_F(QZAudioTest, AMutedGroupTakesNoRequests) {
    const SoundPtr bells = makeSound({.variants = {tone(kBell)}});
    const SoundGroup group = makeSoundGroup({bells});
    audio().loadSoundGroup(group);
    EXPECT_TRUE(audio().soundIsLoaded(bells->variants[0]));
    audio().playSound(bells);

    EXPECT_FALSE(audio().isGroupMuted(group));
    // The second argument lets what already plays go on and refuses new requests; without it,
    // muting silences the group's sounds too.
    audio().muteGroup(group, true);
    EXPECT_TRUE(audio().isGroupMuted(group));
    EXPECT_FALSE(audio().playSound(bells));
    EXPECT_THAT(audible(), ElementsAre(kBell));
    audio().muteGroup(group);
    EXPECT_THAT(audible(), IsEmpty());
    audio().unmuteGroup(group);
    EXPECT_FALSE(audio().isGroupMuted(group));
    EXPECT_TRUE(audio().playSound(bells));
}

TEST_F(QZAudioTest, AGroupPausesTogetherAndEveryChannelResumes) {
    const SoundPtr theme = music(kTheme);
    const SoundPtr crowd = music(kCrowd);
    const SoundPtr bell = tone(kBell);
    for (const SoundPtr& sound : {theme, crowd, bell}) audio().playSound(sound);
    const SoundGroup group = makeSoundGroup({crowd, bell});
    audio().pauseGroup(group);
    EXPECT_THAT(audible(), ElementsAre(kTheme));
    audio().resumeGroup(group);
    EXPECT_THAT(audible(), ElementsAre(kTheme, kCrowd, kBell));
    audio().pauseGroup(group);
    audio().pauseAllChannels();
    EXPECT_THAT(audible(), IsEmpty());
    // Unlike the end of a video, this also resumes channels that had been paused separately
    // before, here by the group.
    audio().resumeAllChannels();
    EXPECT_THAT(audible(), ElementsAre(kTheme, kCrowd, kBell));
}

TEST_F(QZAudioTest, VariantListsChooseByTheirMode) {
    const std::vector variants{tone(100), tone(200), tone(300)};
    const SoundPtr sequence = makeSound({.variants = variants, .mode = VariantMode::SequentialLoop});
    EXPECT_EQ(audio().stopSound(sequence), (Stopped{0, false}));
    for (const char* file : {"100.ogg", "200.ogg", "300.ogg", "100.ogg"}) EXPECT_EQ(played(sequence), file);
    // Without a stop the next file would be 200.ogg. Stopping the list itself or one of its
    // variants begins the sequence again.
    for (const SoundPtr& stopped : {sequence, variants[2]}) {
        audio().stopSound(stopped);
        EXPECT_EQ(played(sequence), "100.ogg");
    }

    const SoundPtr random = makeSound({.variants = variants});
    std::vector<std::string> files(60);
    std::ranges::generate(files, [&] { return played(random); });
    EXPECT_EQ(std::ranges::adjacent_find(files), files.end());
    EXPECT_THAT(std::set(files.begin(), files.end()), SizeIs(3));

    // These variants are background sounds, unlike the looping tones above, and here the sequence
    // stays on its first file.
    const SoundPtr endless =
        makeSound({.variants = {music(400), music(500)}, .mode = VariantMode::SequentialLoop});
    for (int request = 0; request < 2; ++request) EXPECT_EQ(played(endless), "400.ogg");
}

TEST_F(QZAudioTest, EvenASilencedRequestUsesUpTheMinimumInterval) {
    const SoundPtr bell = tone(kBell, {.minimumInterval = 500});
    audio().setEnableSfx(false);
    advance(600);
    // Refused because effects are off, but the next 500 ms are still counted from it. The 600 ms
    // before it exceed the interval, so the request is not too early itself.
    audio().playSound(bell);
    audio().setEnableSfx(true);
    advance(500);
    EXPECT_FALSE(audio().playSound(bell));
    step();
    EXPECT_TRUE(audio().playSound(bell));
}

TEST_F(QZAudioTest, ARequestExactlyOneIntervalAfterTheLastIsIgnoredWhereverTheFramesFall) {
    // Frame times are sums of thirds of milliseconds, so "exactly 500 later" comes out a hair over or under
    // depending on the frame that the last request fell on.
    for (int phase = 0; phase < 6; ++phase) {
        const SoundPtr bell = tone(kBell, {.minimumInterval = 500});
        advance(1000);  // the first request counts from the start
        step(phase);
        EXPECT_TRUE(audio().playSound(bell)) << phase;
        advance(400);
        EXPECT_FALSE(audio().playSound(bell)) << phase;
        advance(100);
        EXPECT_FALSE(audio().playSound(bell)) << "exactly one interval, phase " << phase;
        // More than the interval must have passed: 400 + 100 is refused, one frame later is
        // accepted.
        step();
        EXPECT_TRUE(audio().playSound(bell)) << phase;
    }
}

TEST_F(QZAudioTest, TriesItsChannelsInOrder) {
    // The first request takes channel 7, the second takes 3 because 7 is busy, and the third finds
    // both busy and gets 0, without a callback: hence 2 ended.
    const SoundPtr bell = tone(kBell, {.duration = 100, .channel = {7, 3}});
    int ended = 0;
    for (const int channel : {7, 3, 0})
        EXPECT_EQ(audio().playSound(bell, 1, 1, [&](auto) { ++ended; }), channel);
    advance(200);
    EXPECT_EQ(ended, 2);

    audio().playSound(bell);
    EXPECT_EQ(audio().stopAll(), (Stopped{1, true}));
}

TEST_F(QZAudioTest, AMissingFileOrDescriptorIsAWarning) {
    // Starts the library before output is captured, so that nothing printed on the way up mixes
    // with the warnings.
    std::ignore = audio();
    EXPECT_THAT(printedBy([&] { EXPECT_EQ(audio().playSound(makeSound({.file = "none.ogg"})), 0); }),
                HasSubstr("playing sound was not loaded (will load sound file: 'none.ogg')"));
    EXPECT_THAT(printedBy([&] { audio().playSound(nullptr); }), HasSubstr("soundInfo is nil!"));
    EXPECT_THAT(printedBy([&] { audio().stopGroup(nullptr); }), HasSubstr("Trying to stop nil Sound Group"));
    EXPECT_THAT(audible(), IsEmpty());
}

TEST_F(QZAudioTest, GivesWayToAnotherAppsMusicOnIosWithoutStoringIt) {
    struct BusySession final : AudioSession {
        void setAmbientMixMode() override {}
        bool otherAudioIsPlaying() const override { return true; }
    };
    device = engine::DeviceInfo::preset("iphone").value();
    plugins.add<AudioSession>(std::make_shared<BusySession>());
    // Both switches must read as off while the stored setting stays unset, so the other app's
    // music does not become the player's lasting choice.
    EXPECT_FALSE(audio().getEnableBgm() || audio().getEnableSfx());
    EXPECT_EQ(library().settings.read("kQZBgmEnabled"), nullptr);
}

TEST_F(QZAudioTest, OldAndroidPlaysTypedEffectsThroughItsMediaApi) {
    struct Recorder final : OldMediaApi {
        bool loadEventSound(const std::string&) override { return true; }
        void playEventSound(const std::string& file) override { calls += "event " + file + ","; }
        void playSound(const std::string& file) override { calls += "play " + file + ","; }
        void stopSound() override { calls += "stop"; }
        std::string calls;
    };
    const auto media = std::make_shared<Recorder>();
    device = engine::DeviceInfo::preset("android").value();
    // Set after the preset, which replaces the whole device.
    device.platformVersion = "4.4";
    plugins.add<OldMediaApi>(media);

    const SoundPtr speech = makeSound({.file = "b", .mediaAPIType = MediaApiType::Sound});
    // The effect goes through the event call and yields no channel. The test writes neither file,
    // as the recorder just notes the names.
    EXPECT_FALSE(audio().playSound(makeSound({.file = "a", .mediaAPIType = MediaApiType::Sfx})));
    audio().playSound(speech);
    audio().stopSound(speech);
    EXPECT_EQ(media->calls, "event a,play b,stop");
}

}  // namespace
}  // namespace qz::test
