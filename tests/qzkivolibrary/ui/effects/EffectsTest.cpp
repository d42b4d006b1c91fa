/*
 * Checks the activity indicator, colour tweens, named easing and the animated label by moving the
 * fixture's clock and then looking at the display objects. Callbacks write to the shared log,
 * which shows how often and in which order they ran. Expected values depend on the sum of the
 * advances since an effect was started.
 */
#include "qzkivolibrary/ui/effects/QZActivityIndicator.hpp"
#include "qzkivolibrary/ui/effects/QZAnimatedLabel.hpp"
#include "qzkivolibrary/ui/effects/QZColorTransition.hpp"
#include "qzkivolibrary/ui/effects/QZCompatibleTransition.hpp"
#include "support/TouchFixture.hpp"

namespace qz::test {
namespace {

using engine::Color;
using EffectsTest = TouchFixture;

// Stands in for the Android dialog and remembers the last status. Since shown starts as false, a
// dialog that was never called reads the same as one told to hide.
struct RecordingDialog final : ProgressDialogPlugin {
    void setActivityIndicator(bool status) override { shown = status; }
    bool shown = false;
};

TEST_F(EffectsTest, OnlyNewerAndroidSystemsUseTheProgressDialog) {
    // The platform is compared as well as the version: Linux 6.1 is above 5.0 and still gets the
    // engine's own indicator.
    for (const auto& [platform, version, usesDialog] :
         {std::tuple{"Android", "5.0", true}, {"Android", "4.4", false}, {"Linux", "6.1", false}}) {
        const auto dialog = std::make_shared<RecordingDialog>();
        plugins.add<ProgressDialogPlugin>(dialog);
        device.platformName = platform;
        device.platformVersion = version;
        library().activityIndicator.setActivityIndicator(true);
        EXPECT_EQ(dialog->shown, usesDialog) << platform << version;
        EXPECT_EQ(engine().activityIndicator.isVisible(), !usesDialog) << platform << version;
        // The next row sets another platform and plugin, so it needs a library that has not yet
        // chosen an indicator.
        restart();
    }
}

TEST_F(EffectsTest, ColoursAreTweenedWholeOrByChannel) {
    const auto plain = newRect(1, 1);
    const auto faint = newRect(1, 1);
    const auto byChannel = newRect(1, 1);
    ColorChannels channels(*byChannel);
    channels.setColor(kRed);
    // No colours or time are given, so the defaults apply: red is half gone after 500 ms and the
    // rectangle is black by 1050.
    colorTransition(engine().tweens, *plain, {.onComplete = note("done")}).detach();
    // The target leaves out its alpha, and the result keeps the 0.5 of the starting colour.
    colorTransition(engine().tweens, *faint, {.colorFrom = {1, 0, 0, 0.5}, .colorTo = {0, 0, 1}}).detach();
    // Only green is tweened. Red stays at the 1 set above, so the end colour is yellow.
    engine().tweens.start(*byChannel, {channels.track(&Color::g, 1)}, {}).detach();

    advance(500);
    EXPECT_NEAR(plain->fillColor().r, 0.5, 0.02);
    advance(550);
    EXPECT_EQ(plain->fillColor(), engine::kBlack);
    EXPECT_EQ(faint->fillColor(), (Color{0, 0, 1, 0.5}));
    EXPECT_EQ(byChannel->fillColor(), (Color{1, 1, 0, 1}));
    EXPECT_EQ(log, Log{"done"});
}

TEST_F(EffectsTest, ANamedEasingWorksWithEitherKindOfControls) {
    TransitionControls classic(engine());
    ImprovedTransitionControls improved;
    const auto first = newRect(1, 1);
    const auto second = newRect(1, 1);
    for (const double x : {-100, 100}) {
        const ImprovedTransitionParams params{
            .x = x, .time = 1000, .transition = "inQuad", .onCancel = note("cancel")};
        // Both rounds use the tag "slide", so the second movement cancels the first on each
        // object. No time passes in between, which is why x is still 0 when the movement to 100
        // starts.
        performTransition(classic, *first, params, "slide");
        performTransition(improved, library().transitionImproved, *second, params, "slide");
    }
    advance(500);
    // Half of the time with a quadratic start gives 0.5 * 0.5 = 0.25 of the way, so 25 out of 100.
    // The tolerance allows for whole frames.
    EXPECT_NEAR(first->x(), 25, 2);
    EXPECT_NEAR(second->x(), 25, 2);
    EXPECT_EQ(log, (Log{"cancel", "cancel"}));
}

TEST_F(EffectsTest, AnAnimatedLabelCallsBackOnceWhetherItEndsOrIsStopped) {
    const AnimatedLabelParams params{.label = "12", .defaultStyle = textStyle, .shadowStyle = textStyle};
    const auto ending = display().create<QZAnimatedLabel>(ui(), params);
    const auto stopped = display().create<QZAnimatedLabel>(ui(), params);
    ending->play(note("ended"));
    stopped->play(note("stopped"));
    // Paused before any time has passed, this label keeps its starting y of 160, while the other
    // one rises by 20 and fades out.
    stopped->pause();
    advance(600);
    EXPECT_EQ(ending->y(), 140);
    EXPECT_EQ(ending->alpha(), 0);
    EXPECT_EQ(stopped->y(), 160);

    // Stopping a paused label runs its callback. A second stop, or a stop after the natural end,
    // must not run it again.
    stopped->stop();
    stopped->stop();
    ending->stop();
    EXPECT_EQ(log, (Log{"ended", "stopped"}));
}

}  // namespace
}  // namespace qz::test
