/*
 * Checks that a pop-up shields the screen under it from touches, is cleaned before it goes, and
 * leaves nothing behind when it can't be made. A module builds the dialog from a title, and a
 * full-screen button beneath logs whatever touch gets through. Both write to one log, so its
 * contents tell which layer received a tap and in what order closing ran.
 */
#include "qzkivolibrary/widgets/QZPopUp.hpp"

#include "engine/display/Shapes.hpp"
#include "qzkivolibrary/ui/screens/QZContentStack.hpp"
#include "support/TouchFixture.hpp"
#include "support/WidgetPictures.hpp"

namespace qz::test {
namespace {

/// A rectangle that logs `name` for each touch that begins on it, and hears nothing else.
engine::Handle logTouches(engine::Node& rect, TouchFixture::Log& log, std::string name) {
    // Claims the touch in all its phases by returning true, though just the beginning is logged.
    // The caller keeps the handle next to the node it listens to.
    return rect.onTouch.listen([&log, name = std::move(name)](const engine::TouchEvent& touch) {
        if (touch.phase == engine::TouchPhase::Began) log.push_back(name);
        return true;
    });
}

/// A screen of its stack covered by one button.
class Beneath final : public Screen {
public:
    static constexpr std::string_view kPath = "Screens.Beneath";

    Beneath(QZContentStack& stack, TouchFixture::Log& log) : Screen(stack) {
        // Covers the whole screen, so a tap that the pop-up layer lets through is sure to be
        // logged.
        const auto button = add<engine::Rect>(stack.ui().screen.bounds());
        button->setFillColor({0.2, 0.4, 0.9, 1});
        touches_ = logTouches(*button, log, "screen");
    }

private:
    engine::Handle touches_;
};

/// A pop-up of 200 by 120 in the middle of the screen, which logs its touches and its cleaning.
class Dialog final : public engine::Group, public PopUpCleaning {
public:
    Dialog(engine::Display& display, TouchFixture::Log& log, std::string title) : Group(display), log_(log) {
        const auto panel = add<engine::RoundedRect>(engine::Size{200, 120}, 12);
        panel->setFillColor({1, 0.6, 0.8, 1});
        panel->setPosition(display.screen().center());
        touches_ = logTouches(*panel, log, title);
    }
    // The wording records whether cleaning came before or after the dialog was taken from its
    // parent.
    void clean() override { log_.push_back(isRemoved() ? "cleaned after removal" : "cleaned"); }

private:
    TouchFixture::Log& log_;
    engine::Handle touches_;
};

class QZPopUpTest : public TouchFixture {
protected:
    QZPopUp& popUps() {
        // The first call builds everything: the module, then the stack with its screen, then the
        // pop-ups. A test that needs another screen size must set screenPixels before that call.
        if (!popUps_) {
            library().modules.define<PopUpModule>("Popups.Dialog", [this] {
                return std::make_shared<PopUpModule>([this](const std::any& params) -> engine::NodePtr {
                    // The pointer form of any_cast gives null unless the value is exactly a
                    // std::string, so tests wrap their titles; a bare literal would count as no
                    // title and make the module fail.
                    const auto* title = std::any_cast<std::string>(&params);
                    if (title == nullptr) return nullptr;
                    return std::make_shared<Dialog>(display(), log, *title);
                });
            });
            const auto stack = display().create<QZContentStack>(ui());
            stack->gameObject_start();
            stack->pushContentAndStart<Beneath>(log);
            popUps_.emplace(ui());
        }
        return *popUps_;
    }

    std::optional<QZPopUp> popUps_;
};

TEST_F(QZPopUpTest, APopUpOverAScreenStackSwallowsEveryTouchBeneathIt) {
    // Nothing has been built yet, so this tap reaches nobody.
    tap({20, 20});
    EXPECT_EQ(takeLog(), Log{});
    popUps().openPopUp("Popups.Dialog", std::string("dialog"));
    tap({20, 20});
    EXPECT_EQ(takeLog(), Log{});
    // The panel spans 140 to 340 by 100 to 220. This tap hits it, while the next one falls outside
    // and is swallowed without a log entry.
    tap({240, 160});
    tap({470, 310});
    EXPECT_EQ(takeLog(), (Log{"dialog"}));
    const auto shown = picture(display(), "popup-960x640");
    // Half-way between the blue of 0.9 and white is 0.95, times 255 is 242.
    EXPECT_NEAR(shown.at(20, 20).b, 242, 1);  // the blue screen under a white veil of half its strength
    // The panel's green, 0.6 times 255, is untouched: the veil lies under the dialog.
    EXPECT_EQ(shown.at(480, 320).g, 153);

    // Closing finishes within the call: the dialog is cleaned while still in place, then the layer
    // goes, and the callback runs last.
    popUps().closePopUp([this] { log.push_back(popUps().layer() == nullptr ? "then, all gone" : "then"); });
    EXPECT_EQ(takeLog(), (Log{"cleaned", "then, all gone"}));
    tap({20, 20});
    EXPECT_EQ(takeLog(), (Log{"screen"}));
}

TEST_F(QZPopUpTest, APopUpThatCannotBeMadeIsReportedAndLeavesNothing) {
    const std::size_t before = display().stage().numChildren();
    testing::internal::CaptureStdout();
    popUps().openPopUp("Popups.Dialog");
    popUps().openPopUp("Popups.Missing", std::string("dialog"));
    EXPECT_THAT(testing::internal::GetCapturedStdout(),
                testing::HasSubstr("Module Popups.Dialog must return a table object\n"
                                   "Module Popups.Missing must return a table object\n"));
    // The one new child is the content stack that popUps() added; neither failed attempt left a
    // layer.
    EXPECT_EQ(display().stage().numChildren(), before + 1);
    EXPECT_EQ(popUps().currentPopUp(), nullptr);
    tap({20, 20});
    EXPECT_EQ(takeLog(), (Log{"screen"}));
    // With nothing open there is nothing to clean, but the callback still runs.
    popUps().closePopUp([this] { log.emplace_back("then"); });
    EXPECT_EQ(takeLog(), (Log{"then"}));
}

TEST_F(QZPopUpTest, OpeningASecondPopUpClosesTheFirst) {
    screenPixels = {1136, 640};
    popUps().openPopUp("Popups.Dialog", std::string("first"));
    popUps().openPopUp("Popups.Dialog", std::string("second"));
    EXPECT_EQ(takeLog(), (Log{"cleaned"}));
    // The middle is at 284 on this wider screen, so the panel spans 184 to 384 and 240 still hits
    // it.
    tap({240, 160});
    EXPECT_EQ(takeLog(), (Log{"second"}));
    picture(display(), "popup-1136x640");
}

}  // namespace
}  // namespace qz::test
