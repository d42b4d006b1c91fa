/*
 * Writes the tutorial as data: nothing here shows anything or waits. `Writer` turns spoken lines,
 * spotlights and the Mayor's comings and goings into steps, and collects them lesson by lesson
 * behind save points. `IntroSequence` calls it once for each lesson, in the order of play, and
 * shares the two halves of a purchase between the lessons that buy something. Targets and
 * buildings are given as finders, since most of them do not exist yet when the script is written.
 * Positions are worked out from the screen's size at that moment, so a new size needs a new
 * script.
 */
#include "taffyton/tutorial/TutorialScript.hpp"

#include <algorithm>
#include <concepts>
#include <initializer_list>
#include <iterator>
#include <utility>
#include <variant>

#include "qzkivolibrary/core/QZScreenDimensions.hpp"
#include "taffyton/config/Colors.hpp"
#include "taffyton/config/FontNames.hpp"
#include "taffyton/config/Sounds.hpp"
#include "taffyton/tutorial/TutorialTargets.hpp"

namespace taffyton {
namespace {

using engine::easing::inBack;
using engine::easing::inOutSine;
using engine::easing::outBack;

constexpr double kHurriedExit = 150;  // ms for the Mayor to leave the way for the shop

/// One line of the script: an entry, or the two entries of a spotlight that opens with a sound.
struct Line {
    // The constructors are implicit so that a lesson's braces can mix single steps, combos and
    // lists of entries. The constraint keeps this one to what a step can be made from, and leaves
    // the other two kinds to the constructors below.
    template <class Step>
    requires std::constructible_from<TutorialStep, Step> Line(Step step)
        : entries{TutorialStep(std::move(step))} {}           // NOLINT(google-explicit-constructor)
    Line(TutorialCombo combo) : entries{std::move(combo)} {}  // NOLINT(google-explicit-constructor)
    Line(std::vector<TutorialEntry> several) : entries(std::move(several)) {}  // NOLINT

    std::vector<TutorialEntry> entries;
};

/// How a line of text ends: with a reply button, or when the player has tapped something.
struct Reply {
    std::string label;
};
struct Tap {
    TutorialTarget target;
};
struct Select {
    std::string name;
    BuildingFinder building;
};

/// Where a line of text goes, when not at the default place beside the Mayor, and the buildings it speaks of.
struct Place {
    double width = 200;
    // When empty, `say` puts the box two thirds of the way across the screen, 120 above its lower
    // edge.
    std::optional<engine::Vec2> at{};
    std::vector<TutorialTarget> about{};
};

/// A spotlight on a target: its offset, its size and the dimming around it.
struct Spot {
    engine::Vec2 offset{};
    engine::Size size{};
    std::optional<double> alpha{};
};

class Writer {
public:
    // Keeps references to both, so they must outlive the writer. The functions that make recurring
    // entries only return them; nothing joins the sequence until it is passed to `lesson`.
    Writer(const qz::ScreenDimensions& screen, const Sounds& sounds) : s_(screen), sounds_(sounds) {}

    /// A lesson that buys or claims something is `done` once the park holds it.
    void lesson(const std::string& name, std::initializer_list<Line> lines, ParkCheck done = {}) {
        // The save point comes before the lesson's lines, so resuming at it plays the lesson from
        // its start. Its name is also what saved progress refers to: after a renaming, the old
        // name is no longer found, and the overlay takes the sequence for finished.
        entries_.emplace_back(step::Save{name, std::move(done)});
        // The elements of an initializer list are const, so the entries are copied out of it, not
        // moved.
        for (const Line& line : lines)
            entries_.insert(entries_.end(), line.entries.begin(), line.entries.end());
    }

    // Empties the writer, so it is called once, after the last lesson.
    [[nodiscard]] std::vector<TutorialEntry> take() { return std::move(entries_); }

    // The recurring entries.

    [[nodiscard]] TutorialStep mayorIn() const {
        // He starts half a screen height below the lower edge, out of sight, and rises to 120
        // above it. With a height and a lower edge of 640, that is from 960 to 520. The delay and
        // the rise take 600 ms together, which the 700 ms wait in the sequence's `init` covers.
        return step::ShowCharacter{
            .type = Character::Mayor,
            .animation = Mood::Happy,
            .position = {mayorX(), s_.screenBottom + s_.screenHeight * 0.5},
            .transition = {.to = {.y = s_.screenBottom - 120},
                           .params = {.time = 400, .delay = 200, .transition = outBack}}};
    }

    [[nodiscard]] TutorialStep mayorOut(double time = 400) const {
        // Sends him back to the depth from which `mayorIn` raises him.
        return step::HideCharacter{{.to = {.y = s_.screenBottom + s_.screenHeight * 0.5},
                                    .params = {.time = time, .transition = inBack}}};
    }

    [[nodiscard]] static TutorialStep wait(double delay) { return step::Wait{delay}; }

    [[nodiscard]] TutorialStep inSound() const { return step::PlaySound{sounds_.menu.spotlightIn}; }
    [[nodiscard]] TutorialStep outSound() const { return step::PlaySound{sounds_.menu.spotlightOut}; }

    /// Closes the hole over `time` ms, leaving the screen dimmed by `alpha`.
    [[nodiscard]] static TutorialStep close(double time, double alpha) {
        return step::MoveSpotlightTo{{.diameterX = 0.001, .diameterY = 0.001, .alpha = alpha},
                                     {.time = time}};
    }

    /// Hides the layer with a wide hole at (x, y), from which the next spotlight opens.
    [[nodiscard]] static TutorialStep park(double x, double y) {
        return step::MoveSpotlightTo{{.x = x, .y = y, .diameterX = 500, .diameterY = 500, .alpha = 0},
                                     {.time = 0}};
    }

    [[nodiscard]] std::vector<TutorialEntry> spot(TutorialTarget target, Spot spot) const {
        // These are two entries and not one combo, so callers splice them into a lesson's list.
        // When the spot sets no `alpha`, the move carries none either.
        return {inSound(), step::FocusSpotlightOn{.target = std::move(target),
                                                  .offset = spot.offset,
                                                  .move = {.diameterX = spot.size.width,
                                                           .diameterY = spot.size.height,
                                                           .alpha = spot.alpha},
                                                  .params = {.time = 400, .transition = inOutSine}}};
    }

    /// A line of the Mayor's, in a box that grows in, and shrinks away once the player has answered.
    template <class End>
    [[nodiscard]] TutorialCombo say(std::string text, End end, const Place& place = {}) const {
        // The reply button sits on the box's lower edge: an empty last line keeps it off the words.
        if constexpr (std::is_same_v<End, Reply>) text += "\n ";
        // The box is given finders, not nodes, because a building that a line speaks of may not
        // have been bought when the line is written.
        std::vector<TutorialTarget::Finder> about;
        for (const TutorialTarget& each : place.about) about.push_back(each.node);
        // The steps of one line stay together in a combo: the box grows in, the wait lasts as long
        // as its 300 ms growth, then comes the ending that `End` selects, and last the box goes
        // away. The default place is to the right of the Mayor: on a screen from 0 to 960 he
        // stands at 240 and the box at about 640.
        TutorialCombo combo{
            step::ShowTextBox{.text = {.label = std::move(text),
                                       .style = qz::TextStyle{kPlainFont, 20, colors::kDarkPurple},
                                       .width = place.width,
                                       .align = qz::TextAlign::Center},
                              .position = place.at.value_or(engine::Vec2{
                                  s_.screenLeft * 0.333 + s_.screenRight * 0.667, s_.screenBottom - 120}),
                              .about = std::move(about),
                              .from = {.xScale = 0.001, .yScale = 0.001, .alpha = 0},
                              .alphaTransition = TutorialTween{.to = {.alpha = 1}, .params = {.time = 50}},
                              .transition = {.to = {.xScale = 1, .yScale = 1},
                                             .params = {.time = 300, .transition = outBack}}},
            wait(300)};
        // Only a reply needs a button of its own. It appears once the box has grown, and it is
        // hidden together with the box after the answer. The other endings wait for something that
        // is already in the game.
        if constexpr (std::is_same_v<End, Reply>) {
            combo.emplace_back(
                step::ShowButton{.label = std::move(end.label),
                                 .from = {.xScale = 0.001, .yScale = 0.001, .alpha = 0},
                                 .alphaTransition = TutorialTween{.to = {.alpha = 1}, .params = {.time = 30}},
                                 .transition = {.to = {.xScale = 1, .yScale = 1},
                                                .params = {.time = 250, .transition = outBack}}});
            combo.emplace_back(step::WaitForReply{});
            combo.emplace_back(step::HideButton{fadeOut(), shrink()});
        } else if constexpr (std::is_same_v<End, Tap>) {
            combo.emplace_back(step::WaitForInteractionWith{std::move(end.target)});
        } else {
            // This branch takes any `End` that is neither `Reply` nor `Tap`, so a new kind of
            // ending needs its own branch above unless it also has a `name` and a `building`.
            combo.emplace_back(
                step::WaitForSelectionOfBuilding{std::move(end.name), std::move(end.building)});
        }
        combo.emplace_back(step::HideTextBox{fadeOut(), shrink()});
        // As long as the box takes to go: it shrinks for 230 ms, and fades in the last 30 of them,
        // after a delay of 200. A shorter wait would let the next line begin while the old box is
        // still shrinking.
        combo.emplace_back(wait(230));
        return combo;
    }

    [[nodiscard]] double mayorX() const { return s_.screenLeft * 0.75 + s_.screenRight * 0.25; }

private:
    // How a text box and its button shrink away.
    static TutorialTween fadeOut() { return {.to = {.alpha = 0}, .params = {.time = 30, .delay = 200}}; }
    static TutorialTween shrink() {
        return {.to = {.xScale = 0.001, .yScale = 0.001}, .params = {.time = 230, .transition = inBack}};
    }

    const qz::ScreenDimensions& s_;
    const Sounds& sounds_;
    std::vector<TutorialEntry> entries_;
};

/// The sequence that a new player is walked through: one function for each lesson, in the order they come.
class IntroSequence {
public:
    // The writer keeps the references, while the centre and the lower edge are copied as numbers.
    IntroSequence(const qz::ScreenDimensions& s, const Sounds& sounds)
        : w_(s, sounds), cx_(s.centerX), cy_(s.centerY), bottom_(s.screenBottom) {}

    // The order of these calls is the order of play, and lessons lean on what the one before
    // leaves on the screen. To be called once, since `take` empties the writer.
    [[nodiscard]] TutorialSequence write() {
        introTexts();
        mainStructure();
        workerHouses();
        stands();
        experience();
        productiveRides();
        hurrying();
        inauguration();
        fillingAndStarting();
        castleUpgrade();
        castleUpgrade3();
        castleUpgrade4();
        finish();
        // `init` sets the scene before the entries: the screen dimmed by half, the hole closed and
        // the Mayor in place. It also runs when the tutorial goes on after a lesson was given up,
        // so a lesson must be able to start from this state as well as from the end of the lesson
        // before it.
        TutorialSequence sequence{.name = kIntroSequence,
                                  .init = {Writer::close(0, 0.5), w_.mayorIn(), Writer::wait(700)},
                                  .entries = w_.take()};
        // A last save point with nothing behind it. Progress saved here counts as finished, so the
        // sequence does not start again.
        sequence.entries.emplace_back(step::Save{"Done"});
        return sequence;
    }

private:
    // The lessons, each opened by its save point.

    void introTexts() {
        w_.lesson(
            "Intro texts",
            {
                w_.say("Welcome to\nTaffyton! I'm\nthe Mayor.", Reply{"Hi!"}),
                w_.say("Our town dreams\nof a candy park,\nand I need a hand!", Reply{"Ok!"}, {.width = 230}),
                w_.say("Let's build a\ncastle so grand\nthat guests flock in!", Reply{"Sure!"}),
            });
    }

    // The Mayor leaves to make room for a box 400 wide near the lower edge. The grid is brought to
    // the castle before the spotlight is, then the hole is set on it almost closed, in no time,
    // and opened to 220 over 200 ms. So it grows out of the castle instead of sliding there from
    // its last place.
    void mainStructure() {
        w_.lesson(
            "Showing the main structure",
            {
                w_.mayorOut(),
                step::FocusGridOnBuildingOfType{"central", {.time = 500}},
                step::FocusSpotlightOnBuildingOfType{
                    "central", {.diameterX = 0.001, .diameterY = 0.001}, {.time = 0}},
                w_.inSound(),
                step::FocusSpotlightOnBuildingOfType{
                    "central", {.diameterX = 220, .diameterY = 220}, {.time = 200, .transition = inOutSine}},
                w_.say("This is our castle!\nTo make it grow, we need builders.", Reply{"Right!"},
                       at(400, cx_, bottom_ - 70, {castle_})),
                w_.mayorIn(),
            });
    }

    // The spotlight on the workers' counter is left open on purpose at the end: the next lesson's
    // first line says "This counter shows how many are free" and sets no spotlight of its own. The
    // Mayor comes back for the same reason, as he speaks that line.
    void workerHouses() {
        w_.lesson("Teaching how to build Worker Houses",
                  {
                      toShopPage("Builders need a\ncozy home. Let's\nvisit the Shop!", targets::ridesButton(),
                                 "Their houses are with the Rides!", 360),
                      Writer::close(200, 0),
                      Writer::park(cx_ / 2, cy_),
                      Writer::wait(500),
                      pickAndPlace(targets::shopCell("gingerbread_house"), "Pick the\nGingerbread House!",
                                   at(200, cx_ + 50, cy_ + 40), targets::acceptOfWorkerHouse(),
                                   "Looks cozy! Tap the\ntick to build it here.", house_),
                      w_.spot(targets::workersCounter(), {.size = {140, 60}, .alpha = 0.5}),
                      w_.mayorIn(),
                  },
                  purchases::bought("gingerbread_house"));
    }

    // The first line relies on the spotlight that the lesson before left on the counter. After the
    // purchase the hole is parked out of sight at the centre, ready for the next spotlight, and
    // the Mayor returns for the lines of the experience lesson, which use the default place beside
    // him.
    void stands() {
        w_.lesson("Teaching how to build Stands",
                  {
                      w_.say("Hooray, a builder!\nThis counter shows\nhow many are free.", Reply{"Nice!"},
                             {.about = {house_}}),
                      toShopPage("Now let's earn\ncoins with a tasty\nstand. To the Shop!",
                                 targets::standsButton(), "Treats are in here!", 280),
                      Writer::close(100, 0),
                      Writer::park(cx_, cy_),
                      Writer::wait(500),
                      pickAndPlace(targets::shopCell("stand_cottoncandy"),
                                   "Cotton candy,\nplease! Everyone\nloves it.", at(200, cx_ + 120, cy_ + 40),
                                   targets::acceptOf("stand_cottoncandy"),
                                   "Tap the tick, and the\nbuilders get to work!", stand_),
                      Writer::park(cx_, cy_),
                      w_.mayorIn(),
                  },
                  purchases::bought("stand_cottoncandy"));
    }

    // Nothing is bought here, so there is no check that could skip the lesson. At the end the hole
    // closes, and is then moved to the centre in no time while it is closed, so the jump does not
    // show and the dimming stays at 0.5.
    void experience() {
        w_.lesson(
            "Teaching how XP works",
            {
                w_.spot(targets::experienceDisplay(), {.size = {200, 80}, .alpha = 0.5}),
                w_.say("Every stand and\nride you build earns\nyou stars up here!", Reply{"OK!"}),
                w_.say("Collect stars to\nlevel up and unlock\nmore rides and stands!", Reply{"Super!"}),
                w_.outSound(),
                Writer::close(200, 0.5),
                step::MoveSpotlightTo{
                    {.x = cx_, .y = cy_, .diameterX = 0.001, .diameterY = 0.001, .alpha = 0.5}, {.time = 0}},
            });
    }

    // The wheel's clock is paused as the last step, because the next lesson has the player finish
    // the wheel with gems. Were it to run out first, `purchases::built` would hold already and
    // that lesson would be passed over. The Mayor is not called back, since the next lesson does
    // without him.
    void productiveRides() {
        w_.lesson("Teaching how to build Productive Rides",
                  {
                      toShopPage("Now for the best\npart, a real ride!\nOpen the Shop.",
                                 targets::ridesButton(), "The rides are in here!", 280),
                      Writer::close(100, 0),
                      Writer::park(cx_, cy_),
                      Writer::wait(500),
                      pickAndPlace(targets::shopCell("lollipop_wheel"), "Take the\nLollipop\nWheel!",
                                   at(160, cx_ + 120, cy_ + 40), targets::acceptOf("lollipop_wheel"),
                                   "A fine spot! Tap the\ntick to start building.", wheelTarget_),
                      Writer::park(cx_, cy_),
                      step::PauseTimerOfBuilding{"lollipop wheel", buildings::firstOfKind("lollipop_wheel")},
                  },
                  purchases::bought("lollipop_wheel"));
    }

    // Begins by sending the Mayor off, which matters when the tutorial resumes here and `init` has
    // just brought him in. The wait of 600 ms covers his 400 ms exit. The wheel has to be tapped
    // before the gems are spoken of, since the action that the second spotlight looks for belongs
    // to the selected building.
    void hurrying() {
        w_.lesson("Teaching how to hurry build process",
                  {
                      w_.mayorOut(),
                      Writer::wait(600),
                      step::FocusGridOnBuildingOfType{"all_lollipop_wheel", {.time = 500}},
                      Writer::wait(200),
                      spotWheel(),
                      w_.say("Big rides take time to build.\nTap the wheel to check on it!", wheel_,
                             at(400, cx_, bottom_ - 70, {wheelTarget_})),
                      Writer::wait(600),
                      w_.spot(targets::hudAction(), {.offset = {10, 0}, .size = {150, 80}, .alpha = 0.5}),
                      w_.say("Too slow? A few gems\nfinish it in a flash.\nTap here!",
                             Tap{targets::hudAction()}, at(300, cx_, cy_ + 60, {wheelTarget_})),
                      w_.outSound(),
                      Writer::close(100, 0.5),
                      w_.mayorIn(),
                  },
                  purchases::built("lollipop_wheel"));
    }

    // The first `Deselect` clears a selection left from the hurrying lesson, so that the tap on
    // the wheel is a fresh one. The second clears the selection after that tap, before the hole
    // closes and the Mayor returns.
    void inauguration() {
        w_.lesson("Teaching how to inaugurate rides",
                  {
                      Writer::wait(200),
                      step::Deselect{},
                      w_.say("It's finished! Now\nit must be opened\nfor the guests.", Reply{"Woohoo!"},
                             {.about = {wheelTarget_}}),
                      w_.mayorOut(),
                      spotWheel(),
                      w_.say("Tap the wheel\nto cut the ribbon!", wheel_,
                             at(200, cx_, bottom_ - 70, {wheelTarget_})),
                      step::Deselect{},
                      w_.outSound(),
                      Writer::close(100, 0.5),
                      w_.mayorIn(),
                  },
                  purchases::opened("lollipop_wheel"));
    }

    // Explains only: each line ends with a reply, so the lesson does not wait for guests to arrive
    // or for the ride to start. That is also why it has no check of the park.
    void fillingAndStarting() {
        w_.lesson("Teaching how to fill and start the ride",
                  {
                      Writer::wait(200),
                      step::Deselect{},
                      w_.say("Grand opening!\nGuests will queue\nup and fill it.", Reply{"Nice!"},
                             {.about = {wheelTarget_}}),
                      w_.say("Once it's full,\ntap the ride to\nset it spinning!", Reply{"Ok!"},
                             {.about = {wheelTarget_}}),
                      w_.say("In a hurry? Bring\na guest over, and\nit fills at once!", Reply{"Got it!"},
                             {.about = {wheelTarget_}}),
                  });
    }

    // The closed hole is first set at the centre, which puts it in a known place whether the
    // lesson follows another or is resumed. The castle is then brought into view, lit and
    // selected, and 500 ms pass before the spotlight looks for the action, which would give up the
    // lesson if it were not there yet.
    void castleUpgrade() {
        w_.lesson(
            "Teaching how to upgrade the central building",
            {
                w_.outSound(),
                step::MoveSpotlightTo{
                    {.x = cx_, .y = cy_, .diameterX = 0.001, .diameterY = 0.001, .alpha = 0.5}, {.time = 0}},
                w_.say("Now let's make\nour castle even\ngrander!", Reply{"Let's Go!"}, {.about = {castle_}}),
                w_.mayorOut(),
                step::FocusGridOnBuildingOfType{"central", {.time = 500}},
                w_.spot(targets::castle(), {.size = {210, 210}, .alpha = 0.5}),
                w_.say("Tap the castle!", Select{"castle", buildings::castle()},
                       at(200, cx_, bottom_ - 50, {castle_})),
                Writer::wait(500),
                w_.spot(targets::hudAction(), {.size = {270, 120}, .alpha = 0.5}),
                w_.say("Tap here to start\nthe upgrade!", Tap{targets::hudAction()},
                       at(300, cx_, cy_ + 40, {castle_})),
                w_.outSound(),
                Writer::close(100, 0.5),
            },
            purchases::castleUpgraded());
    }

    // Says nothing itself. It drops the castle's selection and brings the Mayor back, whom the
    // upgrade lesson sent away, because the next two lessons use the default place for text beside
    // him.
    void castleUpgrade3() {
        w_.lesson("Teaching how to upgrade the central building 3", {
                                                                        Writer::wait(100),
                                                                        step::Deselect{},
                                                                        w_.mayorIn(),
                                                                    });
    }

    // The line tells the player what to do later, but the sequence goes on after the reply without
    // waiting for the upgrade to end.
    void castleUpgrade4() {
        w_.lesson("Teaching how to upgrade and hurry the central building 4",
                  {
                      w_.say("When the builders\nare done, tap the\ncastle to finish.", Reply{"Got it!"},
                             {.about = {castle_}}),
                  });
    }

    // The last move names only an `alpha`: the dimming fades out over 400 ms, and the park is left
    // clear when the sequence reaches its final save point.
    void finish() {
        w_.lesson("Finishing the tutorial",
                  {
                      w_.say("Each upgrade grows\nthe castle, and the\npark grows with it!", Reply{"Ok!"},
                             {.about = {castle_}}),
                      w_.say("That's all from me!\nThe park is yours.\nMake it sweet!", Reply{"You Bet!"},
                             {.width = 220}),
                      w_.mayorOut(),
                      w_.outSound(),
                      step::MoveSpotlightTo{{.alpha = 0}, {.time = 400}},
                  });
    }

    // What several lessons share.

    static Place at(double width, double x, double y, std::vector<TutorialTarget> about = {}) {
        return Place{width, engine::Vec2{x, y}, std::move(about)};
    }

    [[nodiscard]] std::vector<TutorialEntry> spotWheel() const {
        return w_.spot(targets::firstOfKind("lollipop_wheel"),
                       {.offset = {0, -20}, .size = {140, 140}, .alpha = 0.5});
    }

    // Flattens several lines into one, in their order, so that a helper's result can stand as a
    // single item in a lesson's braces.
    static Line join(std::initializer_list<Line> lines) {
        std::vector<TutorialEntry> entries;
        for (const Line& line : lines)
            entries.insert(entries.end(), line.entries.begin(), line.entries.end());
        return Line(std::move(entries));
    }

    /// The start of each purchase: the shop's button, then the page's tab, which the Mayor makes way for.
    [[nodiscard]] Line toShopPage(std::string shopText, const TutorialTarget& page, std::string pageText,
                                  double pageTextWidth) const {
        // The Mayor hurries off as soon as the button is tapped, before the shop opens under him.
        TutorialCombo tapShop = w_.say(std::move(shopText), Tap{targets::shopButton()});
        // The search cannot fail, since a line that ends in a `Tap` holds exactly one such step.
        // Putting the exit right after it makes the order: box, wait of 300, tap, Mayor out, box
        // away, wait of 230. His 150 ms exit is over within that last wait. Appended to the lesson
        // instead, it would start only after the box had gone.
        const auto tapped = std::ranges::find_if(tapShop, [](const TutorialStep& step) {
            return std::holds_alternative<step::WaitForInteractionWith>(step);
        });
        tapShop.insert(std::next(tapped), w_.mayorOut(kHurriedExit));
        // The wait of 700 ms gives the shop's menu time to open before the next spotlight looks
        // for the page's button, as a step that cannot find its target gives up the lesson.
        // Meanwhile the hole is parked on the left half of the screen, from where it moves to the
        // button.
        return join({
            w_.spot(targets::shopButton(), {.offset = {-20, -30}, .size = {100, 120}}),
            std::move(tapShop),
            w_.outSound(),
            Writer::close(100, 0),
            Writer::park(cx_ * 0.5, cy_),
            Writer::wait(700),
            w_.spot(page, {.size = {200, 200}, .alpha = 0.5}),
            // The menu's other buttons stay in view too.
            w_.say(std::move(pageText), Tap{page},
                   at(pageTextWidth, cx_, bottom_ - 40, {targets::moreGamesButton()})),
            w_.outSound(),
        });
    }

    /// The end of each purchase: the shop's cell, then the tick of the building being placed.
    /// `building` is the one being placed.
    [[nodiscard]] Line pickAndPlace(const TutorialTarget& cell, std::string cellText, const Place& cellPlace,
                                    const TutorialTarget& accept, std::string acceptText,
                                    const TutorialTarget& building) const {
        // A copy, so that the shared place keeps its empty list of buildings.
        Place besideTick = belowTick_;
        besideTick.about = {building};
        // The tick belongs to a building that exists only after the cell has been tapped, so its
        // spotlight comes after a wait of 400 ms. The same target serves for the spotlight and for
        // the tap, which keeps the lit spot and the awaited one from drifting apart.
        return join({
            w_.spot(cell, {.size = {160, 260}, .alpha = 0.5}),
            w_.say(std::move(cellText), Tap{cell}, cellPlace),
            Writer::park(cx_, cy_),
            Writer::wait(400),
            w_.spot(accept, {.size = {60, 60}, .alpha = 0.5}),
            w_.say(std::move(acceptText), Tap{accept}, besideTick),
            w_.outSound(),
            Writer::close(100, 0),
        });
    }

    Writer w_;
    // This and `cy_` must stay declared before `belowTick_`, whose initializer reads them: members
    // are initialized in the order of their declaration.
    const double cx_;
    const double cy_;
    const double bottom_;
    // Used as the ending of a line, so the line waits until the wheel is selected. `wheelTarget_`
    // finds the wheel's node for spotlights and text boxes instead.
    const Select wheel_{"lollipop wheel", buildings::firstOfKind("lollipop_wheel")};
    // The buildings that the lines speak of.
    const TutorialTarget castle_ = targets::castle();
    const TutorialTarget house_ = targets::firstOfKind("gingerbread_house");
    const TutorialTarget stand_ = targets::firstOfKind("stand_cottoncandy");
    const TutorialTarget wheelTarget_ = targets::firstOfKind("lollipop_wheel");
    /// A building being placed may land a little below the middle of a tall screen, and its tick with it.
    const Place belowTick_ = at(200, cx_, cy_ + 60);
};

}  // namespace

// The overlay calls for a new script when the screen changes size, and goes on at the index it had
// reached. So the number and order of the entries must not depend on `screen`; only positions may.
std::vector<TutorialSequence> tutorialScript(const qz::ScreenDimensions& screen, const Sounds& sounds) {
    return {IntroSequence(screen, sounds).write()};
}

}  // namespace taffyton
