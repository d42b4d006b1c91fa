/*
 * Builds particle emitters from a JSON description and a one-pixel texture written on the spot,
 * then checks the settings they take on and the phases they report as the clock advances. The load
 * helper writes both files and puts the emitter on the stage, and emitFor adds a listener that
 * appends each phase to a text. Tests advance the clock through phasesWithin and compare that
 * text. A phase's time counts from the start of the test, not of the emitter, so earlier advances
 * shift later numbers.
 */
#include "qzkivolibrary/media/QZParticleLoader.hpp"

#include <fmt/format.h>
#include <gmock/gmock.h>

#include <utility>

#include "engine/Engine.hpp"
#include "support/LibraryFixture.hpp"

namespace qz::test {
namespace {

using namespace ::testing;
using State = engine::ParticleSystem::State;

class QZParticleLoaderTest : public LibraryFixture {
protected:
    // The assets path is a plain prefix of the texture's name, not a folder: "test-" and "dot.png"
    // give "test-dot.png", the bitmap saved here. The description is found as "puff.json", without
    // that prefix.
    std::shared_ptr<ParticleEmitter> load(std::string_view description, EmitterConfig options = {}) {
        writeResource("puff.json", description);
        engine::Bitmap({1, 1}).save(resources() / "test-dot.png");
        options.assetsPath = "test-";
        options.filePath = "puff.json";
        return engine().display.stage().insert(library().particles.newEmitter(options));
    }

    /// Its particles live for half a second at most. Its phases are noted with their time in tenths of a
    /// second.
    std::shared_ptr<ParticleEmitter> emitFor(double seconds) {
        // The longest life is 0.4 + 0.1 = 0.5 seconds, so an undisturbed end follows its stop by
        // five tenths.
        auto emitter =
            load(fmt::format(R"({{"configName": "puff", "textureFileName": "dot.png", "duration": {},
            "particleLifespan": 0.4, "particleLifespanVariance": 0.1}})",
                             seconds));
        listening_ = emitter->onEmitter.listen([this](EmitterPhase phase) {
            phases_ += fmt::format("{}@{:.0f} ", phase == EmitterPhase::Stopped ? "stopped" : "ended",
                                   engine().clock.frameTime() / 100);
        });
        return emitter;
    }

    std::string phasesWithin(double milliseconds) {
        // Taking the text also empties it, so each call returns just the phases of its own stretch
        // of time.
        advance(milliseconds);
        return std::exchange(phases_, "");
    }

private:
    std::string phases_;
    engine::Handle listening_;
};

TEST_F(QZParticleLoaderTest, OptionsReplaceTheTextureAndSingleColourComponents) {
    const auto emitter = load(R"({"configName": "puff", "textureFileName": "other.png", "duration": 1,
        "maxParticles": 7, "gravityY": 9, "speedVariance": 2, "startColorRed": 0.1, "startColorBlue": 0.3,
        "finishColorAlpha": 0, "finishColorVarianceGreen": 0.2})",
                              {.textureFileName = "dot.png", .startColor = {.r = 0.5, .g = 0.6}});
    const auto& definition = emitter->system().definition();
    EXPECT_EQ(definition.textureFileName, "test-dot.png");
    EXPECT_EQ(definition.maxParticles, 7);
    EXPECT_EQ(definition.gravity, (engine::Vec2{0, 9}));
    EXPECT_EQ(definition.speedVariance, 2);
    // Red and green come from the options, where 0.5 beats the file's 0.1. Blue 0.3 is left from
    // the file, and alpha, set by neither, falls back to 1.
    EXPECT_EQ(definition.startColor, (engine::Color{0.5, 0.6, 0.3, 1}));
    EXPECT_EQ(definition.finishColor, (engine::Color{1, 1, 1, 0}));
    EXPECT_EQ(definition.finishColorVariance, (engine::Color{0, 0.2, 0, 0}));
}

TEST_F(QZParticleLoaderTest, NamesADamagedDescription) {
    for (const char* description : {
             R"({"configName": "p", "textureFileName": "dot.png"})",
             R"({"configName": "p", "duration": 1})",
             R"({"textureFileName": "dot.png", "duration": 1})",
             R"({"configName": "p", "textureFileName": "dot.png", "duration": 1, "speed": "fast"})",
             R"({"configName": "p", "textureFileName": "dot.png", "duration": 1, "maxParticles": -1})",
             R"({"configName": "p", "textureFi)",
         }) {
        EXPECT_THAT([&] { load(description); }, ThrowsMessage<std::runtime_error>(StartsWith("puff.json: ")))
            << description;
    }
    // All six descriptions throw, but just one error is also reported.
    EXPECT_THAT(takeErrors(), ElementsAre(HasSubstr("puff.json")));
}

TEST_F(QZParticleLoaderTest, APauseDelaysBothPhases) {
    const auto emitter = emitFor(1);
    advance(500);
    emitter->pause();
    EXPECT_EQ(phasesWithin(2000), "");
    emitter->resume();
    EXPECT_EQ(emitter->system().state(), State::Playing);
    // Half a second was emitted before the pause and resuming comes at 2.5 seconds, so the other
    // half ends at 3.0 and the last particles are gone at 3.5.
    EXPECT_EQ(phasesWithin(2000), "stopped@30 ended@35 ");
    EXPECT_FALSE(emitter->started());
    EXPECT_THAT(emitter->system().particles(), IsEmpty());
}

TEST_F(QZParticleLoaderTest, AnEndlessEmitterEndsOnlyAfterAStop) {
    const auto emitter = emitFor(-1);
    EXPECT_EQ(phasesWithin(2000), "");
    emitter->stop();
    emitter->pause();
    // Resuming must not revive an emitter that was stopped before its pause.
    emitter->resume();
    EXPECT_EQ(emitter->system().state(), State::Stopped);
    EXPECT_EQ(phasesWithin(1000), "stopped@20 ended@25 ");

    emitter->start();
    emitter->stop();
    emitter->stop();
    EXPECT_EQ(phasesWithin(1000), "stopped@30 ") << "the second stop calls off the end";
}

TEST_F(QZParticleLoaderTest, AStartWhileDrainingTimesAWholeNewEmission) {
    const auto emitter = emitFor(1);
    emitter->stop();
    advance(200);
    emitter->start();
    // The start at 0.2 seconds calls off the end due at 0.5 and times a full second anew, hence
    // the stop at 1.2.
    EXPECT_EQ(phasesWithin(1200), "stopped@0 stopped@12 ");
    // It is now 1.4 seconds. This start calls off the end due at 1.7, and its own second runs to
    // 2.4.
    emitter->start();
    EXPECT_EQ(phasesWithin(900), "");
    EXPECT_TRUE(emitter->started());
    EXPECT_EQ(phasesWithin(1000), "stopped@24 ended@29 ");
}

TEST_F(QZParticleLoaderTest, CompletionRunsOnceAndRemovesUnlessKeptAlive) {
    const auto emitter = emitFor(1);
    emitter->addOnCompleteToEmmiter({.callback = [&] { emitter->start(); }, .keepAlive = true});
    // The callback restarts the emitter at 1.5 seconds. The second end at 3.0 does not call it
    // again, or further phases would follow within the five seconds.
    EXPECT_EQ(phasesWithin(5000), "stopped@10 ended@15 stopped@25 ended@30 ");
    EXPECT_FALSE(emitter->isRemoved());

    // Held weakly, so that the emitter can expire once it is removed on completion.
    std::weak_ptr<ParticleEmitter> burst = emitFor(0);
    burst.lock()->addOnCompleteToEmmiter();
    EXPECT_EQ(phasesWithin(1000), "stopped@50 ended@55 ");
    EXPECT_TRUE(burst.expired());

    const auto removed = emitFor(1);
    removed->removeSelf();
    EXPECT_EQ(phasesWithin(2000), "");
}

}  // namespace
}  // namespace qz::test
