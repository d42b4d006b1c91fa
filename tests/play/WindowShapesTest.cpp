#include <SDL.h>
#include <fmt/format.h>
#include <gmock/gmock.h>

#include <cstdlib>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/desktop/Desktop.hpp"
#include "playtest/Driver.hpp"
#include "playtest/Observe.hpp"
#include "qzkivolibrary/QZLibrary.hpp"
#include "qzkivolibrary/ui/screens/Inspection.hpp"
#include "qzkivolibrary/ui/touch/Tappable.hpp"
#include "support/ParkFixture.hpp"
#include "support/TempDirectory.hpp"
#include "support/TutorialFixture.hpp"
#include "taffyton/Game.hpp"
#include "taffyton/buildings/Building.hpp"
#include "taffyton/tutorial/TutorialOverlay.hpp"

namespace taffyton::test {
namespace {

using engine::PixelBox;
using engine::PixelSize;

// Upright and wide, as a phone's screen and beyond.
constexpr std::array kShapes{PixelSize{640, 960}, PixelSize{600, 1200}, PixelSize{960, 640},
                             PixelSize{1920, 1080}, PixelSize{2400, 800}};

std::string nameOf(PixelSize size) {
    return fmt::format("{}x{}", size.width, size.height);
}

void walk(const engine::Group& group, const std::function<void(const engine::NodePtr&)>& visit) {
    for (const engine::NodePtr& child : group.children()) {
        visit(child);
        if (const engine::Group* inner = child->asGroup()) walk(*inner, visit);
    }
}

/// What shows the first button of that label that a tap would reach now; null when none would.
engine::NodePtr faceOf(Game& game, std::string_view label) {
    const auto buttons = qz::findButtons(game.library.ui);
    const auto found = std::ranges::find(buttons, label, &qz::ReachableButton::label);
    if (found == buttons.end()) return nullptr;
    const engine::Node* face = nullptr;
    const engine::Group& stage = game.library.ui.engine.display.stage();
    walk(stage, [&](const engine::NodePtr& node) {
        const auto* button = dynamic_cast<const qz::Tappable*>(node.get());
        if (!face && button && node->contentBounds() == found->bounds) face = &button->face();
    });
    engine::NodePtr shown;
    walk(stage, [&](const engine::NodePtr& node) {
        if (node.get() == face) shown = node;
    });
    return shown;
}

/// Where the button of that label is drawn, in pixels: those that change when what shows it is hidden.
std::optional<PixelBox> drawnBoxOf(playtest::Driver& driver, std::string_view label) {
    const engine::NodePtr face = faceOf(driver.game(), label);
    if (!face) return std::nullopt;
    // The first picture at a new size may still lack some of its pictures' sharper copies.
    engine::Bitmap shown = driver.screenshot();
    for (engine::Bitmap again = driver.screenshot(); again != shown; again = driver.screenshot())
        shown = std::move(again);
    face->setVisible(false);
    const engine::Bitmap hidden = driver.screenshot();
    face->setVisible(true);
    std::optional<PixelBox> box;
    for (int y = 0; y < shown.height(); ++y) {
        for (int x = 0; x < shown.width(); ++x) {
            const engine::Pixel a = shown.at(x, y);
            const engine::Pixel b = hidden.at(x, y);
            if (a.r == b.r && a.g == b.g && a.b == b.b) continue;
            if (!box) box = PixelBox{x, y, x + 1, y + 1};
            box = PixelBox{std::min(box->left, x), std::min(box->top, y), std::max(box->right, x + 1),
                           std::max(box->bottom, y + 1)};
        }
    }
    return box;
}

/// One thing a player does in the window: a click (or a finger's tap) on a button, first just beside it,
/// where nothing must happen, then on the middle of what is drawn; or the back key.
struct Action {
    std::string button;  ///< empty for the back key
    bool finger = false;
    PixelBox drawn{};  ///< measured in a game without a window, in the same state
};

/// What a press changed: the screens that run and the buttons that a tap reaches.
struct Seen {
    std::vector<std::string> screens;
    bool reachable = false;

    bool operator==(const Seen&) const = default;
};

Seen see(engine::Engine& engine, Game& game, std::string_view button) {
    const playtest::State state = playtest::observe(engine, game);
    return {state.screens, state.button(button) != nullptr};
}

/// A plan of window sizes, each with what to do there; the first size is the one the window opens at.
struct Stage {
    PixelSize size;
    std::vector<Action> actions;
};

class WindowShapesTest : public testing::Test {
protected:
    /// Plays the plan in a game without a window, resized as the window will be, to measure where each button
    /// is drawn.
    void measure(std::vector<Stage>& plan) {
        support::TempDirectory copy;
        prepare(copy);
        playtest::Driver driver({.dataDirectory = copy.path(), .size = plan.front().size});
        for (Stage& stage : plan) {
            driver.resize(stage.size);
            for (Action& action : stage.actions) {
                if (action.button.empty()) {
                    driver.back();
                    driver.wait(500);
                    continue;
                }
                ASSERT_TRUE(driver.waitUntil([&] { return driver.state().button(action.button); }))
                    << action.button << " at " << nameOf(stage.size);
                driver.wait(1000);  // grown in
                const auto box = drawnBoxOf(driver, action.button);
                ASSERT_TRUE(box) << action.button;
                action.drawn = *box;
                driver.tapButton(action.button);
                driver.wait(500);
            }
        }
    }

    /// Plays it in a window, through SDL's own events, and answers what went wrong.
    std::vector<std::string> playInWindow(const std::vector<Stage>& plan) {
        support::TempDirectory data;
        prepare(data);
        engine::Desktop desktop(
            {.id = "taffyton", .title = "Taffyton", .dataDirectory = data.path(), .size = plan.front().size});
        engine::Engine& engine = desktop.engine();
        Game game(engine, {.keepDataFolder = [&desktop] { return desktop.keepDataDirectory(); }});
        SDL_Window* window = SDL_GL_GetCurrentWindow();

        // Each step is tried at every frame until it holds, for ten seconds at most.
        struct Step {
            std::string what;
            std::function<bool()> done;
        };
        std::vector<Step> steps;
        int frames = 0;
        const auto waitFrames = [&frames](int count) { return [&frames, count] { return frames >= count; }; };
        const auto push = [window](SDL_Event event) { SDL_PushEvent(&event); };
        const auto click = [&](const Action& action, int x, int y) {
            const Uint32 id = SDL_GetWindowID(window);
            if (action.finger) {
                // A finger's place is a fraction of the window, as it is when the finger lands.
                const auto finger = [=](Uint32 type) {
                    const PixelSize size = windowSize(window);
                    return SDL_Event{
                        .tfinger = {.type = type,
                                    .touchId = 7,
                                    .fingerId = 1,
                                    .x = (static_cast<float>(x) + 0.5F) / static_cast<float>(size.width),
                                    .y = (static_cast<float>(y) + 0.5F) / static_cast<float>(size.height),
                                    .pressure = 1,
                                    .windowID = id}};
                };
                steps.push_back({"finger down", [=] { return push(finger(SDL_FINGERDOWN)), true; }});
                steps.push_back({"finger up", [=] { return push(finger(SDL_FINGERUP)), true; }});
                return;
            }
            const auto button = [=](Uint32 type) {
                return SDL_Event{
                    .button = {.type = type,
                               .windowID = id,
                               .button = SDL_BUTTON_LEFT,
                               .state = type == SDL_MOUSEBUTTONDOWN ? Uint8{SDL_PRESSED} : Uint8{},
                               .clicks = 1,
                               .x = x,
                               .y = y}};
            };
            const SDL_Event motion{.motion = {.type = SDL_MOUSEMOTION, .windowID = id, .x = x, .y = y}};
            steps.push_back({"press", [=] { return push(motion), push(button(SDL_MOUSEBUTTONDOWN)), true; }});
            steps.push_back({"release", [=] { return push(button(SDL_MOUSEBUTTONUP)), true; }});
        };

        // Told once the window has closed: what is printed while it is open goes to the game's log.
        std::vector<std::string> problems;
        auto seen = std::make_shared<Seen>();
        for (const Stage& stage : plan) {
            const std::string where = nameOf(stage.size);
            steps.push_back({"resize to " + where, [=] {
                                 SDL_SetWindowSize(window, stage.size.width, stage.size.height);
                                 return true;
                             }});
            steps.push_back({"a display of " + where, [&engine, size = stage.size] {
                                 return engine.display.screen().pixels == size;
                             }});
            for (const Action& action : stage.actions) {
                if (action.button.empty()) {
                    steps.push_back(
                        {"back", [=] {
                             push(SDL_Event{.key = {.type = SDL_KEYDOWN, .keysym = {.sym = SDLK_ESCAPE}}});
                             push(SDL_Event{.key = {.type = SDL_KEYUP, .keysym = {.sym = SDLK_ESCAPE}}});
                             return true;
                         }});
                    steps.push_back({"settled", waitFrames(30)});
                    continue;
                }
                const std::string what = fmt::format("{} at {}", action.button, where);
                steps.push_back({what + " reachable",
                                 [&, action] { return see(engine, game, action.button).reachable; }});
                steps.push_back({"grown in", [&frames] { return frames >= 60; }});
                steps.push_back({"seen before", [&, seen, action, what] {
                                     *seen = see(engine, game, action.button);
                                     return true;
                                 }});
                const PixelBox& drawn = action.drawn;
                const int middleY = (drawn.top + drawn.bottom) / 2;
                // Beside it, on the side away from the window's nearer edge, clear of the margin round its
                // picture that its frame takes in.
                const bool leftHalf = drawn.left + drawn.right < stage.size.width;
                const int aside = drawn.width() / 8 + 3;
                click(action, leftHalf ? drawn.right + aside : drawn.left - aside, middleY);
                steps.push_back({"settled", waitFrames(30)});
                steps.push_back({what + ": a click beside it does nothing", [&, seen, action, what] {
                                     if (const Seen now = see(engine, game, action.button); now != *seen)
                                         problems.push_back(
                                             fmt::format("{}: pressed by a click beside it ({} {} -> {} {})",
                                                         what, fmt::join(seen->screens, ","), seen->reachable,
                                                         fmt::join(now.screens, ","), now.reachable));
                                     return true;
                                 }});
                click(action, (drawn.left + drawn.right) / 2, middleY);
                steps.push_back({what + " pressed by a click on its middle", [&, seen, action, what] {
                                     return see(engine, game, action.button) != *seen;
                                 }});
                steps.push_back({"settled", waitFrames(30)});
            }
        }

        std::size_t at = 0;
        const engine::Handle script = engine.onEnterFrame.listen([&](double) {
            ++frames;
            if (at == steps.size()) return engine.requestExit();
            if (steps[at].done()) {
                ++at;
                frames = 0;
            } else if (frames > 600) {
                problems.push_back("timed out waiting for: " + steps[at].what);
                engine.requestExit();
            }
        });
        desktop.run();
        return problems;
    }

    static PixelSize windowSize(SDL_Window* window) {
        PixelSize size;
        SDL_GetWindowSize(window, &size.width, &size.height);
        return size;
    }

    void SetUp() override {
        // No display by default; a test run on one may name its own driver.
        ::setenv("SDL_VIDEODRIVER", "offscreen", 0);
        ::setenv("ALSOFT_DRIVERS", "null", 1);
        ::unsetenv("XDG_RUNTIME_DIR");
    }

    void prepare(const support::TempDirectory& data) const {
        if (tutorialDone) data.write("currenttutorial.json", "{}");
    }

    bool tutorialDone = true;
};

constexpr std::string_view kHowToPlay = "bt_tutorial_notpressed";

/// A bottom button, which opens a page that the back key closes, and a popup's button.
std::vector<Action> bottomButtonAndPopup() {
    return {{.button = std::string(kHowToPlay)},
            {},
            {.button = "bt_options_notpressed"},
            {.button = "bt_close_notpressed", .finger = true}};
}

TEST_F(WindowShapesTest, AClickPressesWhatIsDrawnUnderItAtEveryShapeAndAfterEveryResize) {
    std::vector<Stage> plan;
    for (const PixelSize size : kShapes) plan.push_back({size, bottomButtonAndPopup()});
    plan.push_back({kShapes.front(), bottomButtonAndPopup()});
    measure(plan);
    if (HasFatalFailure()) return;
    EXPECT_THAT(playInWindow(plan), testing::IsEmpty());
}

class MayorInAWindowTest : public WindowShapesTest, public testing::WithParamInterface<PixelSize> {};

TEST_P(MayorInAWindowTest, TheMayorsReplyIsPressedWhereItIsDrawn) {
    tutorialDone = false;
    // Opened at the size, and opened wide and then resized to it.
    for (const auto& plan :
         {std::vector<Stage>{{GetParam(), {{.button = "Hi!"}}}},
          std::vector<Stage>{{{1280, 720}, {}}, {GetParam(), {{.button = "Hi!", .finger = true}}}}}) {
        auto measured = plan;
        measure(measured);
        if (HasFatalFailure()) return;
        EXPECT_THAT(playInWindow(measured), testing::IsEmpty());
    }
}

INSTANTIATE_TEST_SUITE_P(Shapes, MayorInAWindowTest, testing::ValuesIn(kShapes),
                         [](const auto& shape) { return nameOf(shape.param); });

TEST_F(WindowShapesTest, RoundButtonsStayRoundAtEveryShape) {
    support::TempDirectory data;
    prepare(data);
    playtest::Driver driver({.dataDirectory = data.path(), .size = kShapes.front()});
    ASSERT_TRUE(driver.waitUntil([&] { return driver.state().button(kHowToPlay); }));
    driver.wait(1000);
    for (const PixelSize size : kShapes) {
        driver.resize(size);
        driver.wait(500);
        for (const std::string_view button : {kHowToPlay, std::string_view("bt_options_notpressed")}) {
            const auto box = drawnBoxOf(driver, button);
            ASSERT_TRUE(box) << button << " at " << nameOf(size);
            EXPECT_NEAR(static_cast<double>(box->width()) / box->height(), 1, 0.05)
                << button << " at " << nameOf(size) << " is drawn " << box->width() << " by "
                << box->height();
        }
    }
}

/// What the park's fixtures tell of a game: whether something is still on its way.
struct Motion : ParkFixture {
    using ParkFixture::inMotion;
};

TEST_F(WindowShapesTest, TheTutorialIsPlayedThroughInATallWindowByClickingWhereEachTargetIsDrawn) {
    constexpr PixelSize kTall{640, 960};
    support::TempDirectory data;
    std::vector<std::string> problems;
    int taps = 0;
    {
        engine::Desktop desktop(
            {.id = "taffyton", .title = "Taffyton", .dataDirectory = data.path(), .size = kTall});
        engine::Engine& engine = desktop.engine();
        Game game(engine, {.keepDataFolder = [&desktop] { return desktop.keepDataDirectory(); }});
        SDL_Window* window = SDL_GL_GetCurrentWindow();
        const Uint32 id = SDL_GetWindowID(window);

        enum class Phase : std::uint8_t { Waiting, Pressed, Taken } phase = Phase::Waiting;
        int still = 0;
        int frames = 0;
        SDL_Point at{};
        engine::Vec2 litAt{};
        std::shared_ptr<engine::Node> tapped;
        const auto click = [&](Uint32 type) {
            SDL_Event event{
                .button = {.type = type, .windowID = id, .button = SDL_BUTTON_LEFT, .x = at.x, .y = at.y}};
            SDL_PushEvent(&event);
        };
        const engine::Handle script = engine.onEnterFrame.listen([&](double) {
            const TutorialOverlay* tutorial = game.tutorial.overlay();
            if (++frames > 60 * 60) {
                problems.push_back(fmt::format("stuck after {} taps", taps));
                return engine.requestExit();
            }
            if (!tutorial) return;
            if (!tutorial->isRunning()) return engine.requestExit();
            switch (phase) {
                case Phase::Waiting: {
                    // As a player would: once what is lit has stood still for a second, as a reply grows in.
                    const playtest::State state = playtest::observe(engine, game);
                    const bool lit = state.tutorial && state.tutorial->target;
                    const bool same = lit && still > 0 && state.tutorial->target->x == litAt.x &&
                                      state.tutorial->target->y == litAt.y;
                    still = lit && !Motion::inMotion(engine, game) && (same || still == 0) ? still + 1 : 0;
                    if (lit) litAt = {state.tutorial->target->x, state.tutorial->target->y};
                    if (still < 60) return;
                    // Where the picture shows it: the drawing spreads what it draws over the whole window.
                    const engine::Box& drawn = engine.display.screen().window;
                    const PixelSize size = windowSize(window);
                    at = {static_cast<int>((state.tutorial->target->x - drawn.xMin) / drawn.width() *
                                           size.width),
                          static_cast<int>((state.tutorial->target->y - drawn.yMin) / drawn.height() *
                                           size.height)};
                    tapped = tutorial->focusedTarget();
                    SDL_Event motion{
                        .motion = {.type = SDL_MOUSEMOTION, .windowID = id, .x = at.x, .y = at.y}};
                    SDL_PushEvent(&motion);
                    click(SDL_MOUSEBUTTONDOWN);
                    phase = Phase::Pressed;
                    return;
                }
                case Phase::Pressed:
                    click(SDL_MOUSEBUTTONUP);
                    ++taps;
                    frames = 0;
                    phase = Phase::Taken;
                    return;
                case Phase::Taken:
                    if (tutorial->focusedTarget() != tapped) {
                        phase = Phase::Waiting;
                        still = 0;
                    } else if (frames > 180) {
                        problems.push_back(fmt::format("tap {} at {},{} was not taken", taps, at.x, at.y));
                        engine.requestExit();
                    }
                    return;
            }
        });
        desktop.run();
        std::vector<std::string> ids;
        for (const Building* building : game.park.all()) {
            if (building->config()) ids.emplace_back(building->id());
        }
        EXPECT_THAT(ids, testing::IsSupersetOf({"gingerbread_house", "stand_cottoncandy", "lollipop_wheel"}));
    }
    EXPECT_THAT(problems, testing::IsEmpty());
    EXPECT_EQ(taps, 32);
}

class ReplyInAWindow : public TutorialPlay {
protected:
    /// Taps what the tutorial lights until it shows the reply, and answers whether it does.
    static bool reach(playtest::Driver& game, std::string_view reply) {
        if (!game.waitUntil([&] { return game.game().tutorial.overlay() != nullptr; }, 10'000)) return false;
        for (int taps = 0; taps < 40; ++taps) {
            game.waitUntil([&] {
                const playtest::State state = game.state();
                return state.button(reply) || (state.tutorial && state.tutorial->target);
            });
            settle(game);
            const playtest::State state = game.state();
            if (state.button(reply)) return true;
            if (!state.tutorial || !state.tutorial->target) continue;
            const TutorialOverlay& tutorial = *game.game().tutorial.overlay();
            const auto target = tutorial.focusedTarget();
            game.tap({state.tutorial->target->x, state.tutorial->target->y});
            game.waitUntil([&] { return tutorial.focusedTarget() != target; }, 3000);
        }
        return false;
    }

    /// Where the reply is drawn in a game opened at `first` that has been resized to `then`. Its place beside
    /// the Mayor may differ from that of one opened at `then`; its size must not.
    std::optional<PixelBox> replyDrawn(PixelSize first, PixelSize then, std::string_view reply) {
        support::TempDirectory& data = *folders_.emplace_back(std::make_unique<support::TempDirectory>());
        playtest::Driver game({.dataDirectory = data.path(), .size = first});
        if (!reach(game, reply)) return std::nullopt;
        game.wait(1000);
        game.resize(then);
        game.wait(1000);
        return drawnBoxOf(game, reply);
    }

private:
    std::vector<std::unique_ptr<support::TempDirectory>> folders_;
};

TEST_F(ReplyInAWindow, FollowsItsLineThroughAResizeEitherWay) {
    constexpr PixelSize kSmall{960, 640};
    constexpr PixelSize kLarge{1920, 1080};
    for (const auto& [first, then] : {std::pair{kSmall, kLarge}, std::pair{kLarge, kSmall}}) {
        const auto resized = replyDrawn(first, then, "Got it!");
        const auto opened = replyDrawn(then, then, "Got it!");
        ASSERT_TRUE(resized && opened);
        const std::string change = nameOf(first) + " to " + nameOf(then);
        EXPECT_NEAR(resized->width(), opened->width(), 2) << change;
        EXPECT_NEAR(resized->height(), opened->height(), 2) << change;
    }
}

}  // namespace
}  // namespace taffyton::test
