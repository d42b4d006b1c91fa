/*
 * Checks QZSkeleton by writing small rigs as resources, starting them on a display and reading
 * back node positions, game object states and printed messages. The fixture holds one
 * configuration that a test changes, along with rig.json, before make() or started() builds a rig
 * from the two. Time passes in steps of one frame, and "slide" moves one unit a frame, so a
 * position tells exactly how much time was played. The last test leaves that rig aside and plays
 * the rigs found under assets through the plain Skeleton.
 */
#include "qzkivolibrary/skeletal/QZSkeleton.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>
#include <utility>
#include <vector>

#include "RigTesting.hpp"
#include "engine/Engine.hpp"
#include "engine/display/Shapes.hpp"
#include "qzkivolibrary/media/ParticleEmitter.hpp"
#include "qzkivolibrary/skeletal/ButtonAttachments.hpp"
#include "support/LibraryFixture.hpp"
#include "support/Tone.hpp"

namespace qz::test {
namespace {

using namespace ::testing;

// In a second, "slide" takes the bone 60 units to the right: one a frame.
constexpr std::string_view kRig = R"({"skeleton": {"width": 800, "height": 600}, "bones": [{"name": "b"}],
    "animations": {
        "slide": {"bones": {"b": {"translate": [{"time": 0}, {"time": 1, "x": 240}]}}},
        "left": {"bones": {"b": {"translate": [{"time": 0, "x": -4}]}}},
        "right": {"bones": {"b": {"translate": [{"time": 0, "x": 4}]}}},
        "red": {"slots": {"0": {"color": [{"time": 0, "color": "ff0000ff"}]}}},
        "bare": {"slots": {"0": {"attachment": [{"time": 0}]}}}}})";

// Both a display node and a game object, so a test can follow what happens to each side when a
// group attachment comes and goes.
class Actor final : public engine::Group, public GameObject {
public:
    explicit Actor(const CoreContext& core) : Group(core.engine.display), GameObject(core) {}
};

class QZSkeletonTest : public LibraryFixture {
protected:
    struct Cue {
        std::string event;
        std::string text;
    };

    /// Writes the rig with slots "0", "1"... that show `attachments`, and for each cue an animation, named by
    /// its text, that sends it.
    void writeRig(const std::vector<std::string>& attachments, const std::vector<Cue>& cues = {}) {
        // Parsed afresh on each call, so a second writeRig replaces the earlier slots and cues
        // instead of adding to them.
        Json rig = Json::parse(kRig);
        for (const std::string& name : attachments) {
            // The count before the insertion is the name: a missing "slots" is null with size 0,
            // so the first slot is "0".
            const std::string slot = std::to_string(rig["slots"].size());
            rig["slots"].push_back({{"name", slot}, {"bone", "b"}, {"attachment", name}});
            rig["skins"]["default"][slot][name] = {{"width", 1}, {"height", 1}};
        }
        for (const Cue& cue : cues) {
            rig["events"][cue.event] = Json::object();
            // Cues with the same text would share one animation, and time 0 makes the event due as
            // soon as that animation is set.
            rig["animations"][cue.text]["events"].push_back(
                {{"time", 0}, {"name", cue.event}, {"string", cue.text}});
            // setAnimationByName refuses names that no state lists, so the new animation is added
            // to the first state. The states must therefore be set before cues are written.
            state().animations.push_back(cue.text);
        }
        writeResource("rig.json", rig.dump());
    }

    // Gives each test one state and a slot "0" with a blank image, so that placeOf has a node to
    // read.
    QZSkeletonTest() {
        rigConfig.animationStates = {{.animations = {"slide", "left", "right", "red", "bare"}}};
        custom().image = {{"blank", {}}};
        writeRig({"_img/blank"});
    }

    // Refers into rigConfig, so a test makes its changes through this before it builds the rig. It
    // needs at least one state in the list.
    AnimationStateConfig& state() { return rigConfig.animationStates.front(); }
    CustomAttachmentConfigs& custom() { return rigConfig.customAttachmentConfigs; }

    // The stage keeps the rig too, so it lives on when the caller drops the returned pointer.
    std::shared_ptr<QZSkeleton> make() {
        return engine().display.create<QZSkeleton>(library().skeletal, rigConfig);
    }
    // The first step after a start plays no time. Spending it here means that step(10) in a test
    // plays exactly ten frames.
    std::shared_ptr<QZSkeleton> started() {
        const auto rig = make();
        rig->gameObject_start();
        step();
        return rig;
    }

    // Slot "0" must be showing something, as the node is used without a check for null.
    static engine::Vec2 placeOf(const QZSkeleton& rig) { return rig.getObjectFromSlot("0")->position(); }

    SkeletonConfig rigConfig{.json = "rig.json"};
};

TEST_F(QZSkeletonTest, ReadsARigOnceWhileItIsInUseOrPreloaded) {
    auto first = make();
    EXPECT_EQ(first->declaredSize(), (engine::Size{200, 150}));
    // The file is now broken, since no bone "x" exists. A second rig can still be made because the
    // data in use is shared, not read again.
    writeResource("rig.json", R"({"bones": [{"name": "b", "parent": "x"}]})");
    EXPECT_EQ(&make()->data(), &first->data());

    // Letting go of the test's own pointer is not enough, as the stage still holds both rigs.
    const auto dropAll = [&] {
        engine().display.stage().removeChildren();
        step();
    };
    first.reset();
    dropAll();
    // With no rig left the data is gone, so the broken file is really read this time.
    EXPECT_THAT([&] { make(); }, failsWith("rig.json: Parent bone not found: x"));

    writeRig({"_img/blank"});
    library().rigs.preloadJson("rig.json");
    // The preloaded data has to serve without any rig in use and without the file.
    std::filesystem::remove(resources() / "rig.json");
    EXPECT_NO_THROW(make());
    rigConfig.json = "lost.json";
    EXPECT_THAT([&] { make(); }, ThrowsMessage<std::exception>(HasSubstr("lost.json")));
}

TEST_F(QZSkeletonTest, PlaysFromItsStartAndShowsANewAnimationAtOnce) {
    const auto rig = make();
    // Before the start the call warns, and the five steps that follow create no nodes.
    EXPECT_EQ(printedBy([&] { rig->setAnimationByName("slide"); }),
              "WARNING : QZSkeleton : calling setAnimationByName before addSkeletonEnterFrameListener.\n");
    step(5);
    EXPECT_EQ(rig->numChildren(), 0);
    rig->gameObject_start();
    // Eleven steps give 10 units because the first one after the start plays no time.
    step(11);
    EXPECT_THAT(placeOf(*rig), IsAt(10, 0));
    rig->timeScale = 2;
    // Five frames at double speed add 10 units to the 10 already reached.
    step(5);
    EXPECT_THAT(placeOf(*rig), IsAt(20, 0));

    rig->setAnimationByName("left");
    // No step lies between the call and this check: setting an animation poses the display itself.
    // The file's -4 shows as -1.
    EXPECT_THAT(placeOf(*rig), IsAt(-1, 0));
    EXPECT_EQ(rig->getCurrentAnimationData("state")->animation.name(), "left");
    // "unlisted" is in no state's list of animations.
    EXPECT_THROW(rig->setAnimationByName("unlisted"), AssertionError);
}

TEST_F(QZSkeletonTest, APoseStaysUntilTheNextStart) {
    const auto rig = started();
    rig->setAnimationByName("red", false, 1);
    rig->setAnimationByName("slide");
    // "slide" lasts 60 frames, so 70 steps end it and leave its last pose standing.
    step(70);
    EXPECT_FALSE(rig->hasAnimationPlaying());
    EXPECT_EQ(rig->getObjectFromSlot("0")->fillColor(), (engine::Color{1, 0, 0}));
    // Changes the pose behind the display, which should not show it until something updates the
    // display again.
    rig->pose().getRootBone()->local.position.x = 7;
    step();
    EXPECT_THAT(placeOf(*rig), IsAt(60, 0)) << "the display is left alone while nothing plays";

    rig->gameObject_stop();
    // The flag keeps the 7 written above, and the start brings it to the display. The plain start
    // below goes back to the setup position, 0.
    rig->gameObject_start({.doNotSetToSetupPose = true});
    step();
    EXPECT_THAT(placeOf(*rig), IsAt(7, 0));
    rig->gameObject_stop();
    rig->gameObject_start();
    step();
    EXPECT_THAT(placeOf(*rig), IsAt(0, 0));
}

TEST_F(QZSkeletonTest, PausedTimeIsNeverPlayed) {
    const auto rig = started();
    rig->setAnimationByName("slide");
    step(10);
    rig->gameObject_pause();
    step(10);
    // With 1 as the last argument "red" plays beside "slide" and does not replace it. It shows at
    // once even though the rig is paused.
    rig->setAnimationByName("red", false, 1);
    EXPECT_EQ(rig->getObjectFromSlot("0")->fillColor().g, 0);
    step(10);
    rig->setAnimationByName("red", false, 1);
    step(10);
    // Thirty steps have passed in the pause. Neither they, nor the two calls that showed "red",
    // nor the double resume may move "slide" on.
    rig->gameObject_resume();
    rig->resumeAllAnimations();
    // The first step after resuming plays no time either, so the bone is still at 10 and moves to
    // 11 with the next.
    step();
    EXPECT_THAT(placeOf(*rig), IsAt(10, 0));
    step();
    EXPECT_THAT(placeOf(*rig), IsAt(11, 0));
}

TEST_F(QZSkeletonTest, UnlistedStatesWinAndThenTheFirstListed) {
    // All three states move the same bone, so its place tells which state was applied last.
    rigConfig.animationStates = {{"R", {"slide"}}, {"Q", {"right"}}, {"P", {"left"}}};
    // "R" is left out on purpose, and "absent" names no state, which must do no harm.
    rigConfig.zIndex = {"Q", "absent", "P"};
    const auto rig = started();
    rig->setAnimationByName("right", true);
    rig->setAnimationByName("left", true);
    // "Q" is listed before "P", so its 1 beats the -1 of "P" although "left" was set later.
    EXPECT_THAT(placeOf(*rig), IsAt(1, 0));
    rig->setAnimationByName("slide");
    // "slide" stands at 0 in its first frame, so 0 means that the unlisted "R" overrides both
    // listed states.
    EXPECT_THAT(placeOf(*rig), IsAt(0, 0));
}

TEST_F(QZSkeletonTest, CallbacksMayRestartTheAnimationOrRemoveTheRig) {
    std::string log;
    rigConfig.callbacks = {.onStart = [](QZSkeleton& rig) { rig.setAnimationByName("slide"); },
                           .onStop = [&] { log += "stop"; }};
    state().onEnd = [&] { log += "end "; };
    state().onComplete = [&](QZSkeleton& rig) {
        // Read before the log grows: it is true for the first completion only, which plays "slide"
        // again, while the second removes the rig.
        const bool again = log.empty();
        log += "complete ";
        again ? rig.setAnimationByName("slide") : rig.removeSelf();
    };
    // A weak pointer leaves the stage as owner, so the rig can really be destroyed within its own
    // callback.
    const std::weak_ptr<QZSkeleton> rig = started();
    advance(3000);
    // Replacing the finished animation ends it, which gives the first "end"; removing the rig ends
    // the second run and then stops the rig.
    EXPECT_EQ(log, "complete end complete end stop");
    EXPECT_TRUE(rig.expired());
}

TEST_F(QZSkeletonTest, BuildsEveryKindOfAttachment) {
    // "toys/ball" looks for a sheet named "Toys-sheet", with a capital. The bitmap is 8 wide and
    // the frame 6, so a size of 6 proves that the frame was cut out.
    engine::Bitmap({8, 4}).save(resources() / "Toys-sheet.png");
    writeResource("Toys-sheet.json", R"({"frameIndex": {"ball": 1}, "sheet": {
        "frames": [{"x": 0, "y": 0, "width": 6, "height": 4}], "sheetContentWidth": 8, "sheetContentHeight": 4}})");
    writeRig({"toys/ball", "_txt/title", "_img/icon", "_group/actor", "_box/panel", "own"});
    const auto actor = std::make_shared<Actor>(core());
    custom() = {.group = {{"actor", [&](QZSkeleton&) { return actor; }}},
                .text = {{"title", {.label = "Hi", .style = TextStyle{"any", 12, engine::kBlack}}}},
                .image = {{"icon", ImageStyle{"ball", SheetPaths::in("", "Toys")}}},
                .box = {{"panel", {.style = BoxStyle{.color = engine::kWhite}, .width = 30, .height = 20}}}};
    // Asked about attachments of other kinds too; returning null leaves those to the usual
    // builders. "own" has no slash and could not be built without this.
    rigConfig.createImage = [](const Attachment& attachment, QZSkeleton& rig) {
        return attachment.name == "own" ? rig.add<engine::Group>() : nullptr;
    };

    const auto rig = started();
    ASSERT_EQ(rig->numChildren(), 6);
    EXPECT_EQ(rig->getObjectFromSlot("0")->size(), (engine::Size{6, 4}));
    EXPECT_EQ(rig->getObjectFromSlot("1")->asText()->text(), "Hi");
    EXPECT_EQ(rig->getObjectFromSlot("1")->fillColor(), engine::kBlack)
        << "a white slot keeps the style's colour";
    EXPECT_EQ(rig->getObjectFromSlot("2")->width(), 6);
    EXPECT_EQ(rig->getObjectFromSlot("3"), actor.get());
    EXPECT_EQ(rig->getObjectFromSlot("4")->contentBounds(), engine::Box::around({}, {30, 20}));
}

// Setting an animation poses the rig and may build attachments, so a builder that sets one
// re-enters the rig while it is being posed. The rig must cope without building the attachment
// twice.
TEST_F(QZSkeletonTest, ABuilderMayAnimateItsRigAndItsGameObjectEndsWithTheAttachment) {
    writeRig({"_group/actor"});
    std::vector<std::shared_ptr<Actor>> built;
    custom().group["actor"] = [&](QZSkeleton& rig) {
        // The test keeps its own pointer, so the actor can still be examined after the rig has let
        // go of it.
        built.push_back(std::make_shared<Actor>(core()));
        rig.gameObject_insert(*built.back());
        rig.setAnimationByName("right");
        return built.back();
    };
    rigConfig.callbacks.onStart = [](QZSkeleton& rig) { rig.setAnimationByName("left"); };
    const auto rig = make();
    rig->gameObject_start();
    ASSERT_EQ(built.size(), 1);
    // The builder's "right" comes after the "left" of onStart and stays, hence 1 and not -1.
    EXPECT_THAT(placeOf(*rig), IsAt(1, 0));
    EXPECT_EQ(built[0]->gameObject_state(), LifeState::Alive);

    // "bare" has an attachment frame without a name, which empties slot "0" and ends the actor
    // both as game object and as node.
    rig->setAnimationByName("bare");
    EXPECT_EQ(built[0]->gameObject_state(), LifeState::Dead);
    EXPECT_EQ(built[0]->gameObject_parent(), nullptr);
    EXPECT_TRUE(built[0]->isRemoved());
}

TEST_F(QZSkeletonTest, ButtonsAreAttachmentsAndARigButtonLivesWithItsRig) {
    engine::Bitmap({1, 1}).save(resources() / "dot.png");
    // A rig without bones and with just the "released" animation is enough for a button that is
    // never pressed.
    writeResource("button.json", R"({"bones": [], "animations": {"released": {}}})");
    writeRig({"_bt/rig", "_bt/basic", "_bt/old"});
    int starts = 0;
    const auto square = [&] { return engine::makeNode<engine::Rect>(engine().display, engine::Size{8, 8}); };
    custom().button = {
        {"rig", rigButton({.skeleton = {.json = "button.json"},
                           .gameObjectCallbacks = {.onStart = [&] { ++starts; }}})},
        {"basic", basicButton({.contents = square})},
        {"old",
         oldButton({.style = {.defaultImage = "dot.png", .overImage = "dot.png", .width = 4, .height = 4}})}};
    rigConfig.callbacks.onStart = [](QZSkeleton& rig) { rig.setAnimationByName("left"); };
    const auto rig = started();
    EXPECT_NE(dynamic_cast<ButtonBasic*>(rig->getObjectFromSlot("1")), nullptr);
    EXPECT_NE(dynamic_cast<ButtonOld*>(rig->getObjectFromSlot("2")), nullptr);

    const auto& button = dynamic_cast<ButtonSkeleton&>(*rig->getObjectFromSlot("0"));
    // The button was built while its rig was starting, and neither that start nor the step after
    // it may start it a second time.
    EXPECT_EQ(starts, 1);
    // The pause is given to the rig alone and has to reach the button as its child.
    rig->gameObject_pause();
    EXPECT_EQ(button.gameObject_state(), LifeState::Paused);
}

TEST_F(QZSkeletonTest, AnAttachmentThatCannotBeBuiltIsReportedOnceAndCostsOnlyItself) {
    // The first four fail, each for its own reason; "_img/blank" comes last to show that failures
    // do not keep later slots from being built.
    writeRig({"plain", "_txt/title", "_what/ever", "_group/nothing", "_img/blank"});
    custom().group["nothing"] = [](QZSkeleton&) { return nullptr; };
    const auto rig = started();
    // A failed attachment must not be tried and reported again in these frames.
    step(10);
    EXPECT_THAT(
        takeErrors(),
        ElementsAre(
            HasSubstr("QZSkeleton : ERROR : Found atachment without '/' nor custom createImage plain"),
            HasSubstr(R"(QZSkeleton : ERROR : Missing Text customAttachment "title" config)"),
            HasSubstr("QZSkeleton : ERROR : Unknown customAttachment type"),
            HasSubstr("QZSkeleton : ERROR : Error creating CustomAttachment - cannot be nil")));
    // Just the blank image is left.
    EXPECT_EQ(rig->numChildren(), 1);
}

TEST_F(QZSkeletonTest, EventsWorkEveryEmitterOfTheirName) {
    engine::Bitmap({1, 1}).save(resources() / "dot.png");
    writeResource("smoke.json", R"({"configName": "smoke", "textureFileName": "dot.png", "duration": -1})");
    custom().emitter["smoke"] = {.filePath = "smoke.json", .assetsPath = ""};
    // Two slots show the same emitter name, and the event's string says what to do with it. No
    // emitter is configured for "_em/fire".
    writeRig({"_em/smoke", "_em/smoke"}, {{"_em/smoke", "startEmitter"},
                                          {"_em/smoke", "stopEmitter"},
                                          {"_em/smoke", "puff"},
                                          {"_em/fire", "burn"}});
    state().onEvent = [] { ADD_FAILURE() << "custom events stop short of the state"; };
    const auto rig = started();
    const auto& first = dynamic_cast<ParticleEmitter&>(*rig->getObjectFromSlot("0"));
    const auto& second = dynamic_cast<ParticleEmitter&>(*rig->getObjectFromSlot("1"));
    EXPECT_FALSE(first.started() || second.started());
    // The event lies at time 0 and is sent within this call, so no step is needed before the
    // check.
    rig->setAnimationByName("startEmitter");
    EXPECT_TRUE(first.started() && second.started());
    rig->setAnimationByName("stopEmitter");
    EXPECT_FALSE(first.started() || second.started());

    // Empties slot "0", so `first` is not read from here on.
    rig->setAnimationByName("bare");
    EXPECT_EQ(printedBy([&] {
                  rig->setAnimationByName("puff");
                  rig->setAnimationByName("burn");
              }),
              "QZSkeleton : WARNING : unknown action puff for emitter smoke.\n"
              "QZSkeleton : WARNING : emitter fire is not instanced. Failed on event string burn.\n");
    // Stopping the rig must also stop an emitter that an event has started.
    rig->setAnimationByName("startEmitter");
    rig->gameObject_stop();
    EXPECT_FALSE(second.started());
}

TEST_F(QZSkeletonTest, ASoundStartedOnceWaitsForItsStopEvent) {
    writeResource("hum.ogg", support::oggTone(500));
    custom().sound["hum"] = makeSound({.file = "hum.ogg", .loops = -1});
    writeRig({"_img/blank"},
             {{"_snd/hum", "startOnceSound"}, {"_snd/hum", "startSound"}, {"_snd/hum", "stopSound"}});
    const auto rig = started();
    // Sets an animation, which sends its event at once, and counts how many of the channels 1 to
    // 32 are playing.
    const auto voicesAfter = [&](std::string_view animation) {
        rig->setAnimationByName(animation);
        return std::ranges::count_if(std::views::iota(1, 33),
                                     [&](int i) { return engine().audio.isPlaying(i); });
    };
    EXPECT_EQ(voicesAfter("startOnceSound"), 1);
    // "startOnceSound" adds no second voice while its mark is set, whereas the plain "startSound"
    // below does.
    EXPECT_EQ(voicesAfter("startOnceSound"), 1);
    EXPECT_EQ(voicesAfter("startSound"), 2);
    rig->gameObject_stop();
    rig->gameObject_start();
    // The stop has silenced both voices but the mark outlives it, so the sound is not started
    // again until "stopSound" clears the mark.
    EXPECT_EQ(voicesAfter("startOnceSound"), 0);
    EXPECT_EQ(voicesAfter("stopSound"), 0);
    EXPECT_EQ(voicesAfter("startOnceSound"), 1);
}

TEST_F(QZSkeletonTest, OtherEventsReachTheStateOnceThoughItsCallbackStepsTheRig) {
    // "steps/left" has no leading underscore and goes to the state. "_txt" is a custom kind, but
    // one that takes no events.
    writeRig({"_img/blank"}, {{"steps/left", "stamp"}, {"_txt/title", "odd"}});
    std::vector<std::string> heard;
    state().onEvent = [&](QZSkeleton& rig, TrackEntry&, int, const RigEvent& event) {
        heard.push_back(event.name);
        // Setting an animation poses the rig again while the event is being delivered. The event
        // must not go out a second time.
        rig.setAnimationByName("red", false, 1);
    };
    const auto rig = started();
    rig->setAnimationByName("stamp");
    step(2);
    EXPECT_THAT(heard, ElementsAre("steps/left"));
    EXPECT_THAT([&] { rig->setAnimationByName("odd"); },
                failsWith("QZSkeleton : ERROR : Unknown CustomEvent type _txt"));
}

TEST_F(QZSkeletonTest, EveryShippedRigLoadsAndPlays) {
    namespace fs = std::filesystem;
    int rigs = 0;
    for (const auto& file : fs::recursive_directory_iterator(
             resources() / "assets", fs::directory_options::follow_directory_symlink)) {
        if (file.path().extension() != ".json") continue;
        const std::string path = file.path().lexically_relative(resources());
        // A quick look at the text tells rigs from other JSON, so files without "bones" are never
        // parsed as rigs.
        if (engine().files.read(path, engine::Directory::Resources).find("\"bones\"") == std::string::npos)
            continue;
        ++rigs;
        Skeleton skeleton(library().rigs.load(path));
        EXPECT_FALSE(skeleton.bones().empty()) << path;
        EXPECT_FALSE(skeleton.data().animations.empty()) << path << " has nothing to play";
        // What shows of the rig: where each bone is, how it turns, and what each slot shows in which colour.
        const auto pose = [&] {
            std::pair<std::vector<double>, std::vector<const Attachment*>> shown;
            auto& values = shown.first;
            for (const Bone& bone : skeleton.bones()) {
                const BonePose& world = bone.world();
                values.insert(values.end(), {world.position.x, world.position.y, world.rotation,
                                             world.scale.x, world.scale.y});
            }
            for (const Slot& slot : skeleton.slots()) {
                values.insert(values.end(), {slot.color.r, slot.color.g, slot.color.b, slot.color.a});
                shown.second.push_back(slot.attachment);
            }
            return shown;
        };
        // World values are computed from the local ones, so the transform must be updated before
        // the pose is read, here and in the loop below.
        skeleton.setToSetupPose();
        skeleton.updateWorldTransform();
        const auto setup = pose();
        bool moves = false;
        for (const Animation& animation : skeleton.data().animations) {
            SCOPED_TRACE(fmt::format("{}: {}", path, animation.name()));
            // Frame by frame, at 30 a second.
            for (double time = 0; time <= animation.duration() + 1e-9; time += 1.0 / 30) {
                // Starting from the setup pose keeps one frame's values from leaking into the
                // next.
                skeleton.setToSetupPose();
                animation.apply(skeleton, {.to = time});
                skeleton.updateWorldTransform();
                const auto played = pose();
                EXPECT_TRUE(
                    std::ranges::all_of(played.first, [](double value) { return std::isfinite(value); }));
                // An exact comparison is enough: both poses come from the same computation, so
                // they differ only if the animation changed something.
                moves = moves || played != setup;
            }
        }
        // Only the frames that popups and shop items lay out hold still, in the one pose they "idle" in.
        if (!moves) {
            EXPECT_EQ(skeleton.data().animations.size(), 1U) << path << ": no animation changes what shows";
            EXPECT_EQ(skeleton.data().animations.front().name(), "idle") << path;
        }
    }
    // Without this the test would pass when no rig is found at all.
    EXPECT_GT(rigs, 0);
}

}  // namespace
}  // namespace qz::test
