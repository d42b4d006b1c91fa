/*
 * Drives a scrolling list through layout, lazy loading, sections, dragging, gliding, and adding
 * and removing items. Cards log when they gain or lose the focus and when a touch is handed to
 * them, so most tests act with a finger or a call and then compare the log and the positions. Item
 * positions are relative to a group that moves as a whole when the list scrolls; localToContent()
 * tells where an item is on the screen. Focus events come as soon as the target is chosen, while
 * the movement and the renumbering after an animated change need the clock to advance.
 */
#include "qzkivolibrary/widgets/QZScrollList.hpp"

#include "engine/display/Shapes.hpp"
#include "support/TouchFixture.hpp"
#include "support/WidgetPictures.hpp"

namespace qz::test {
namespace {

using Orientation = QZScrollList::Orientation;

/// A card that logs its focus events and the touches handed to it, as "3 got", "3 touched".
class Card final : public engine::RoundedRect, public ScrollListFocusable {
public:
    /// Each number has a colour of its own.
    static engine::Color colorOf(int number) {
        // Steps of 0.37 keep neighbours apart: 1 gives 0.37, 2 gives 0.74 and 3 gives 0.11.
        // Colours repeat after 100 numbers. Red is at full strength throughout, so a card can't be
        // mistaken for the black background.
        const double hue = std::fmod(number * 0.37, 1.0);
        return {1, 0.5 + hue / 2, 0.6 + hue / 3, 1};
    }

    Card(engine::Display& display, TouchFixture::Log& log, std::string name, engine::Size size)
        : RoundedRect(display, size, 6), log_(log), name_(std::move(name)) {
        // Reads the number from the first digit on, so "new 7" gives 7 and "2.1" gives 2. A name
        // without a digit makes substr() throw. It reads name_ because the parameter has been
        // moved from.
        setFillColor(colorOf(std::stoi(name_.substr(name_.find_first_of("0123456789")))));
        touches_ = onTouch.listen([this](const engine::TouchEvent& touch) {
            if (touch.phase == engine::TouchPhase::Ended) log_.push_back(name_ + " touched");
            return true;
        });
    }
    void onFocus(const ScrollListFocusEvent& event) override {
        log_.push_back(name_ + (event.phase == ScrollListFocusPhase::Got ? " got" : " lost"));
    }

private:
    TouchFixture::Log& log_;
    std::string name_;
    // Declared last and so destroyed first, before the log reference and the name that its
    // listener uses.
    engine::Handle touches_;
};

class QZScrollListTest : public TouchFixture {
protected:
    QZScrollList& list(Orientation orientation, ScrollListParams params, engine::Size cardSize = {50, 40}) {
        if (!params.itemCallback) {
            // The callback stays with the list, which may call it much later when loading lazily,
            // so the card size is captured by value. A card's name is fixed when it is made: after
            // an insertion or removal the log still shows the old number, while entries() has the
            // new one.
            params.itemCallback = [this, cardSize](int index, int section) -> engine::NodePtr {
                const std::string name =
                    section == 1 ? std::to_string(index) : fmt::format("{}.{}", section, index);
                return std::make_shared<Card>(display(), log, name, cardSize);
            };
        }
        return *display().stage().insert(
            std::make_shared<QZScrollList>(engine(), orientation, std::move(params)));
    }

    /// A finger from one point to another in that many frames.
    void swipe(engine::Vec2 from, engine::Vec2 to, int frames) {
        press(from);
        // Time passes before each move, so the number of frames sets the speed: 200 units in 30
        // frames is half a second. More frames make the same path a slower drag.
        for (int frame = 1; frame <= frames; ++frame) {
            step();
            moveTo(from + (to - from) * frame / frames);
        }
        lift(to);
    }

    // Positions inside the items' group, which scrolling doesn't change.
    static std::vector<double> xs(const QZScrollList& scroll) {
        std::vector<double> positions;
        for (const auto& entry : scroll.entries()) positions.push_back(entry.node->x());
        return positions;
    }
};

TEST_F(QZScrollListTest, ItemsAreLaidOutAlongTheAxisAndTheFirstIsFocused) {
    auto& scroll = list(Orientation::Horizontal,
                        {.numItems = 3, .centerX = 100, .centerY = 150, .disableLazy = true, .xOffset = 10});
    // The offset of 10 also stands before the first card: 10 + 25 = 35, then steps of 50 + 10.
    EXPECT_EQ(xs(scroll), (std::vector<double>{35, 95, 155}));
    ASSERT_EQ(scroll.getItems().size(), 3U);
    EXPECT_EQ(scroll.getItems()[2], scroll.entries()[2].node) << "in the order of the list";
    for (const auto& entry : scroll.entries()) EXPECT_EQ(entry.node->y(), 0);
    EXPECT_EQ(takeLog(), Log{"1 got"});
    // The focused item has its middle on centerX.
    EXPECT_EQ(scroll.entries()[0].node->localToContent().x, 100);

    // Focusing the item that already has the focus sends no events.
    scroll.focusOnItem(1);
    EXPECT_EQ(takeLog(), Log{});
    // The events come at once although the move is animated; the item reaches the centre within
    // the 120 ms advanced below.
    scroll.focusOnItem(3, true);
    EXPECT_EQ(takeLog(), (Log{"1 lost", "3 got"}));
    EXPECT_EQ(scroll.lastFocus(), scroll.entries()[0].node.get());
    advance(120);
    EXPECT_EQ(scroll.entries()[2].node->localToContent().x, 100);
    // Numbers start at 1, so 0 and numItems + 1 are the nearest invalid ones.
    for (const int outside : {0, 4})
        EXPECT_THAT([&] { scroll.focusOnItem(outside); }, throwsMessage(" Index out of bounds"));
    // A vertical list without centerY is refused.
    EXPECT_THAT([&] { (void)list(Orientation::Vertical, {.numItems = 3, .centerX = 100}); },
                throwsMessage("Error: missing input arguments!"));
}

TEST_F(QZScrollListTest, ALazyListMakesItemsAsTheyComeNearTheScreen) {
    auto& scroll = list(Orientation::Horizontal, {.numItems = 100, .centerX = 240, .centerY = 160});
    EXPECT_TRUE(scroll.isLazy());
    EXPECT_LT(scroll.numItemsLoaded(), 20);
    // Cards of 50 from the centre, made while they come within 100 units of the screen.
    EXPECT_EQ(scroll.numItemsLoaded(), 12);
    // The first card starts at 240 - 25 = 215, and 12 cards of 50 end at 215 + 600 = 815.
    EXPECT_EQ(scroll.itemsGroup().contentBounds().xMax, 815);
    EXPECT_EQ(takeLog(), Log{"1 got"});
    // To reach item 50 the list makes all those before it as well, which is why item 50 is found
    // at entry 49.
    scroll.focusOnItem(50);
    EXPECT_GE(scroll.numItemsLoaded(), 50);
    EXPECT_EQ(scroll.entries()[49].index, 50);
    EXPECT_EQ(scroll.getFocusedItem(), scroll.entries()[49].node.get());
    EXPECT_EQ(takeLog(), (Log{"1 lost", "50 got"}));

    const auto& few = list(Orientation::Horizontal, {.numItems = 3, .centerX = 240, .centerY = 160});
    EXPECT_EQ(few.numItemsLoaded(), 3) << "a list that fits on the screen is made whole, to its last item";
    EXPECT_EQ(few.entries().back().index, 3);
    takeLog();

    auto& middle =
        list(Orientation::Vertical, {.numItems = 30, .centerX = 240, .centerY = 160, .initialFocus = 10});
    EXPECT_EQ(takeLog(), Log{"10 got"});
    // Loading also runs backwards from the initial focus, so there are cards before it to scroll
    // to. Item 1 never gets the focus on the way, as the log shows.
    EXPECT_LT(middle.lowestItemLoaded(), 10);
    EXPECT_EQ(middle.getFocusedItem()->localToContent(), (engine::Vec2{240, 160}));
}

TEST_F(QZScrollListTest, SectionsNumberTheirItemsFromOneUnderTheirHeaders) {
    auto& scroll = list(Orientation::Vertical,
                        {.numItems = 2,
                         .centerX = 240,
                         .centerY = 40,
                         .disableLazy = true,
                         .sectionHeaderCallback =
                             [this](int) { return std::static_pointer_cast<engine::Node>(newRect(50, 10)); },
                         .sectionSizeCallback = [](int section) { return section == 1 ? 2 : 1; }});
    std::vector<std::pair<int, int>> numbers;
    std::vector<double> ys;
    for (const auto& entry : scroll.entries()) {
        numbers.emplace_back(entry.index, entry.section);
        ys.push_back(entry.node->y());
    }
    EXPECT_EQ(numbers, (std::vector<std::pair<int, int>>{{1, 1}, {2, 1}, {1, 2}}));
    // A header of 10 comes before each section: the cards lie at 10 + 20 = 30 and 70, the second
    // header fills 90 to 100, and the last card follows at 120.
    EXPECT_EQ(ys, (std::vector<double>{30, 70, 120}));
    tap({240, 40 - 25});  // on the first header: it is handed the touch, and nothing else happens
    // The focused card, at 30 in the group, is at 40 on the screen, so the second card, at 70, is
    // found at 80.
    tap({240, 40 + 70 - 30});
    EXPECT_EQ(takeLog(), (Log{"1 got", "2 touched"}));
}

TEST_F(QZScrollListTest, ATouchThatHardlyMovesIsATapAndAnyOtherDragsTheList) {
    auto& scroll = list(Orientation::Horizontal,
                        {.numItems = 5, .centerX = 100, .centerY = 150, .disableLazy = true, .xOffset = 10});
    takeLog();
    const double start = scroll.itemsGroup().x();
    // Eight units along the axis still count as a tap, and the card under the finger gets the
    // touch; the 12 units further down start a drag.
    swipe({100, 150}, {108, 150}, 4);
    EXPECT_EQ(takeLog(), Log{"1 touched"});
    // Movement across the axis neither scrolls the list nor takes the focus away.
    swipe({100, 150}, {100, 90}, 6);
    EXPECT_EQ(scroll.itemsGroup().x(), start);
    EXPECT_EQ(takeLog(), Log{});  // nothing under the end of the touch

    press({100, 150});
    step();
    moveTo({88, 150});
    // Once the drag begins, the list has followed the finger by the full 12 units from where it
    // was pressed.
    EXPECT_EQ(scroll.itemsGroup().x(), start - 12);
    EXPECT_EQ(takeLog(), Log{"1 lost"});
    // The wait makes the drag slow, so its release looks for the closest item instead of advancing
    // by one. After 30 units the first two cards are both 30 from the centre, at 70 and 130, and
    // the second is taken.
    step(40);
    moveTo({70, 150});
    lift({70, 150});
    EXPECT_EQ(takeLog(), Log{"2 got"});  // a slow drag locks on the closest item
    advance(120);
    EXPECT_EQ(scroll.entries()[1].node->localToContent().x, 100);
}

TEST_F(QZScrollListTest, AQuickSwipeAdvancesOneItemAndStopsAtTheEnd) {
    for (const auto orientation : {Orientation::Horizontal, Orientation::Vertical}) {
        const bool across = orientation == Orientation::Horizontal;
        auto& scroll = list(orientation, {.numItems = 3,
                                          .centerX = 240,
                                          .centerY = 160,
                                          .disableLazy = true,
                                          .xOffset = 10,
                                          .yOffset = 10});
        takeLog();
        const engine::Vec2 back = across ? engine::Vec2{40, 0} : engine::Vec2{0, 40};
        // At the end of the list there is no fourth item to go to, so the third loses the focus
        // when the drag starts and gets it back on release.
        for (const char* expected : {"1 lost 2 got", "2 lost 3 got", "3 lost 3 got"}) {
            swipe(engine::Vec2{240, 160} + back / 2, engine::Vec2{240, 160} - back / 2, 18);
            EXPECT_EQ(fmt::format("{}", fmt::join(takeLog(), " ")), expected);
            // Lets the list come to rest before the next swipe.
            advance(150);
        }
        swipe(engine::Vec2{240, 160} - back / 2, engine::Vec2{240, 160} + back / 2, 18);
        EXPECT_EQ(takeLog(), (Log{"3 lost", "2 got"}));
        advance(150);
        // Takes the horizontal list away, so that it can't receive the swipes meant for the
        // vertical one.
        scroll.removeSelf();
    }
}

TEST_F(QZScrollListTest, AFreeListGlidesOnWithFrictionUntilATouchStopsIt) {
    auto& scroll =
        list(Orientation::Horizontal,
             {.numItems = 20, .centerX = 240, .centerY = 160, .disableFocus = true, .disableLazy = true});
    takeLog();
    // 200 units in half a second: 8 units a frame, then 7.2, 6.48 and so on.
    swipe({400, 160}, {200, 160}, 30);
    const double released = scroll.itemsGroup().x();
    EXPECT_TRUE(scroll.isGliding());
    step();
    EXPECT_NEAR(scroll.itemsGroup().x(), released - 8, 1e-9);
    step();
    EXPECT_NEAR(scroll.itemsGroup().x(), released - 15.2, 1e-9);
    step(60);
    EXPECT_FALSE(scroll.isGliding());
    // The sum of 36 steps, 8 + 7.2 + ..., is 8 * (1 - 0.9^36) / (1 - 0.9). The last step is about
    // 0.2 units, and the 62 frames taken are more than the glide needs.
    EXPECT_NEAR(scroll.itemsGroup().x(), released - 80 * (1 - std::pow(0.9, 36)), 1e-6);

    swipe({400, 160}, {200, 160}, 30);
    step(3);
    press({300, 160});
    EXPECT_FALSE(scroll.isGliding());
    lift({300, 160});
    // Touching a gliding list stops it and, when lifted in place, is still a tap for the card
    // there. "1 lost" appears once because a free list gives the focus to no other card after the
    // first drag.
    EXPECT_THAT(takeLog(), testing::ElementsAre("1 lost", testing::EndsWith(" touched")));
}

TEST_F(QZScrollListTest, AFreeListThatFitsBetweenItsBordersDoesNotGlide) {
    auto& scroll = list(Orientation::Horizontal, {.numItems = 3,
                                                  .centerX = 100,
                                                  .centerY = 160,
                                                  .disableFocus = true,
                                                  .disableLazy = true,
                                                  .leftBorder = 0,
                                                  .rightBorder = 480});
    // Every step would take the items onto a border, so none is taken; and the glide stops at once.
    const double start = scroll.itemsGroup().x();
    // The cards span 75 to 225, well within the borders of 0 and 480.
    swipe({200, 160}, {150, 160}, 6);
    EXPECT_EQ(scroll.itemsGroup().x(), start);
    step();
    EXPECT_FALSE(scroll.isGliding());
    EXPECT_EQ(scroll.itemsGroup().x(), start);
    takeLog();
}

TEST_F(QZScrollListTest, AligningPutsAnEdgeOfTheItemsOnTheBordersThatAreSet) {
    auto& scroll = list(Orientation::Horizontal, {.numItems = 3,
                                                  .centerX = 100,
                                                  .centerY = 160,
                                                  .disableFocus = true,
                                                  .disableLazy = true,
                                                  .leftBorder = 20,
                                                  .rightBorder = 400});
    const double y = scroll.itemsGroup().contentBounds().yMin;
    // The three cards are 150 wide, so they lie from 20 to 170 after this call and from 250 to 400
    // after the next one.
    scroll.alignWithMinBorder();
    EXPECT_EQ(scroll.itemsGroup().contentBounds().xMin, 20);
    EXPECT_EQ(scroll.itemsGroup().contentBounds().yMin, y) << "no top border, no move down";
    scroll.alignWithMaxBorder();
    EXPECT_EQ(scroll.itemsGroup().contentBounds().xMax, 400);
    EXPECT_EQ(scroll.itemsGroup().contentBounds().yMin, y);
    takeLog();
}

TEST_F(QZScrollListTest, PictureOfAList) {
    for (const engine::PixelSize size : {engine::PixelSize{960, 640}, engine::PixelSize{1136, 640}}) {
        screenPixels = size;
        list(Orientation::Horizontal,
             {.numItems = 30, .centerX = core().screen.centerX, .centerY = 110, .xOffset = 12}, {70, 90});
        list(Orientation::Vertical,
             {.numItems = 30, .centerX = 60, .centerY = 250, .initialFocus = 4, .yOffset = 6}, {90, 24});
        const auto shown = picture(display(), fmt::format("scroll-list-{}x{}", size.width, size.height));
        const double scale = size.height / 320.0;
        const double centre = core().screen.centerX;
        // The first card on the focus, nothing before it and the second 12 units on; the fourth row on the
        // vertical list's focus, with the fifth under it.
        EXPECT_TRUE(showsColor(shown, {centre, 110}, scale, Card::colorOf(1)));
        EXPECT_TRUE(showsColor(shown, {centre - 50, 110}, scale, engine::kBlack));
        // Half a card is 35 and the gap is 12, so the gap runs from 35 to 47 with its middle at
        // 41. The next card's middle is at 35 + 12 + 35 = 82.
        EXPECT_TRUE(showsColor(shown, {centre + 41, 110}, scale, engine::kBlack));
        EXPECT_TRUE(showsColor(shown, {centre + 82, 110}, scale, Card::colorOf(2)));
        EXPECT_TRUE(showsColor(shown, {60, 250}, scale, Card::colorOf(4)));
        // Rows are 24 high with gaps of 6, so the fifth is 30 below the fourth.
        EXPECT_TRUE(showsColor(shown, {60, 280}, scale, Card::colorOf(5)));
        takeLog();
        restart();
    }
}

}  // namespace
}  // namespace qz::test

namespace qz::test {
namespace {

class QZScrollListChangesTest : public QZScrollListTest {
protected:
    std::string numbers(const QZScrollList& scroll) {
        std::vector<std::string> shown;
        for (const auto& entry : scroll.entries()) {
            // Written as section:index@y, so "2:1@120" is the first item of section 2 at 120 in
            // the items' group.
            shown.push_back(fmt::format("{}:{}@{:g}", entry.section, entry.index, entry.node->y()));
        }
        return fmt::format("{}", fmt::join(shown, " "));
    }
    engine::NodePtr card(const std::string& name) {
        return std::make_shared<Card>(display(), log, name, engine::Size{50, 40});
    }
};

TEST_F(QZScrollListChangesTest, AnInsertedItemTakesItsNumberAndPushesTheRestOn) {
    for (const bool animated : {false, true}) {
        auto& scroll =
            list(Orientation::Vertical, {.numItems = 3, .centerX = 240, .centerY = 60, .disableLazy = true});
        takeLog();
        scroll.addItemToList(2, card("new 7"), animated);
        // The new card takes the focus straight away, also when its insertion is animated.
        EXPECT_EQ(takeLog(), (Log{"1 lost", "new 7 got"}));
        // An animated insertion needs 250 ms to finish; the immediate one is checked without any
        // time passing.
        advance(animated ? 260 : 0);
        EXPECT_EQ(numbers(scroll), "1:1@20 1:2@60 1:3@100 1:4@140") << animated;
        EXPECT_EQ(scroll.getFocusedItem()->localToContent().y, 60);

        // A drag and a slow release lock on the item that is closest now.
        press({240, 60});
        step();
        // 40 units is one card's height, which brings the card after the new one right onto the
        // centre.
        moveTo({240, 20});
        step(40);
        lift({240, 20});
        EXPECT_EQ(takeLog(), (Log{"new 7 lost", "2 got"}));  // the item made as number 2, now number 3
        advance(120);
        scroll.removeSelf();
    }
}

TEST_F(QZScrollListChangesTest, ARemovedItemClosesItsGapAndItsSectionIsRenumbered) {
    auto& scroll = list(Orientation::Vertical,
                        {.numItems = 2,
                         .centerX = 240,
                         .centerY = 60,
                         .disableLazy = true,
                         .sectionHeaderCallback =
                             [this](int) { return std::static_pointer_cast<engine::Node>(newRect(50, 10)); },
                         .sectionSizeCallback = [](int section) { return section == 1 ? 3 : 2; }});
    takeLog();
    EXPECT_EQ(numbers(scroll), "1:1@30 1:2@70 1:3@110 2:1@160 2:2@200");
    // Section 1 has three items and section 2 has two, so this call and the next one name items
    // that don't exist; both are ignored without an error.
    scroll.removeItemFromList(5);
    scroll.removeItemFromList(3, 2);
    EXPECT_EQ(takeLog(), Log{});
    scroll.removeItemFromList(2);
    // The header of section 2 moves up with its cards, and the items of that section keep their
    // numbers.
    EXPECT_EQ(numbers(scroll), "1:1@30 1:2@70 2:1@120 2:2@160");
    // The headers share a group that comes after the items' nodes among the children. The first
    // section now ends at 90, so the second header, 10 high, has its middle at 95.
    EXPECT_EQ(scroll.itemsGroup().children()[scroll.entries().size()]->asGroup()->children()[1]->y(), 95);
    EXPECT_EQ(takeLog(), Log{});  // the first item keeps the focus

    // It shrinks away in 250 ms, then the rest closes up in 250 more and the list locks on its closest item.
    scroll.removeItemFromList(1, 1, true);
    advance(260);
    // The card that had the focus goes without logging "lost"; the focus passes on once the gap
    // has closed.
    EXPECT_EQ(takeLog(), Log{});
    advance(260);
    EXPECT_EQ(numbers(scroll), "1:1@30 2:1@80 2:2@120");
    EXPECT_EQ(takeLog(), (Log{"3 got"}));  // the item made as number 3
}

TEST_F(QZScrollListChangesTest, RemovingEveryItemLeavesAnEmptyListThatLocksOnNothing) {
    auto& scroll =
        list(Orientation::Horizontal, {.numItems = 2, .centerX = 240, .centerY = 160, .disableLazy = true});
    takeLog();
    scroll.removeItemFromList(2);
    // Card 1 has the focus at this point, yet the log checked further down stays empty: removal
    // sends no "lost".
    scroll.removeItemFromList(1, false);
    EXPECT_TRUE(scroll.entries().empty());
    EXPECT_EQ(scroll.getClosestItem(), std::nullopt);
    EXPECT_EQ(scroll.lockOnClosestItem(), std::nullopt);
    // Dragging an empty list must simply have no effect.
    swipe({300, 160}, {200, 160}, 6);
    EXPECT_EQ(takeLog(), Log{});
    scroll.addItemToList(1, card("again 1"));
    // The first item added to an empty list gets the focus at once.
    EXPECT_EQ(takeLog(), Log{"again 1 got"});
}

}  // namespace
}  // namespace qz::test

namespace qz::test {
namespace {

class QZScrollListInsertionTest : public QZScrollListChangesTest {};

TEST_F(QZScrollListInsertionTest, ItemsMakeRoomFrameByFrameAndAreRenumberedWhenTheyHaveMoved) {
    // Cards 40 high with gaps of 10: the touch area spans from the first card's top to the last one's bottom.
    auto& scroll = list(Orientation::Vertical,
                        {.numItems = 3, .centerX = 240, .centerY = 80, .disableLazy = true, .yOffset = 10});
    addBackdrop();
    takeLog();
    // Three cards of 40 and two gaps of 10 make 140; a fourth card adds 50.
    EXPECT_EQ(scroll.touchArea().height(), 140);
    const engine::NodePtr added = card("new 7");
    scroll.addItemToList(2, added, true);
    EXPECT_EQ(takeLog(), (Log{"1 lost", "new 7 got"}));
    // The new card is in the list from the start but grows from nothing, so it can't be seen in
    // the first frame.
    EXPECT_EQ(added->xScale(), 0);

    // Half-way the others are on their way and keep their numbers, and the touch area is as it was.
    advance(125);
    const auto& entries = scroll.entries();
    ASSERT_EQ(entries[1].node, added);
    EXPECT_GT(entries[2].node->y(), 80);
    EXPECT_LT(entries[2].node->y(), 130);
    EXPECT_GT(added->xScale(), 0);
    EXPECT_LT(added->xScale(), 1);
    // The card pushed on keeps its old number 2 until its move ends.
    EXPECT_EQ(entries[2].index, 2);
    EXPECT_EQ(scroll.touchArea().height(), 140);
    // A card will stand from 160 to 200 here, but as the touch area hasn't grown yet, the touch
    // passes through to the backdrop.
    press({240, 185});  // where the touch area will reach
    lift({240, 185});
    EXPECT_EQ(takeLog(), Log{"backdrop"});

    // Together with the 125 ms before, this takes the clock just past the 250 ms of the animation.
    advance(130);
    EXPECT_EQ(numbers(scroll), "1:1@30 1:2@80 1:3@130 1:4@180");
    EXPECT_EQ(added->xScale(), 1);
    EXPECT_EQ(scroll.touchArea().height(), 190);
    press({240, 185});
    lift({240, 185});
    EXPECT_EQ(takeLog(), Log{"3 touched"});  // the item made as number 3, now number 4

    // A caller's animation plays in place of the growth, and the numbers still wait for the moves.
    std::vector<std::string> played;
    const engine::NodePtr first = card("new 8");
    // The given function is called once, within this call, and takes over the look of the new
    // card: it keeps its full scale. The others still slide for 250 ms, and until then the former
    // first card keeps number 1.
    scroll.addItemToList(1, first, true,
                         [&](engine::Node& item) { played.emplace_back(item.isText() ? "" : "card"); });
    EXPECT_EQ(played, std::vector<std::string>{"card"});
    EXPECT_EQ(first->xScale(), 1);
    EXPECT_EQ(scroll.entries()[1].index, 1);
    advance(260);
    EXPECT_EQ(numbers(scroll), "1:1@30 1:2@80 1:3@130 1:4@180 1:5@230");
    EXPECT_EQ(scroll.touchArea().height(), 240);
    takeLog();
}

TEST_F(QZScrollListInsertionTest, PictureOfAnInsertionHalfWay) {
    for (const engine::PixelSize size : {engine::PixelSize{960, 640}, engine::PixelSize{1136, 640}}) {
        screenPixels = size;
        auto& scroll = list(
            Orientation::Horizontal,
            {.numItems = 6, .centerX = 100, .centerY = 160, .disableLazy = true, .xOffset = 12}, {70, 90});
        scroll.addItemToList(2, std::make_shared<Card>(display(), log, "new 9", engine::Size{70, 90}), true);
        advance(125);
        const auto shown =
            picture(display(), fmt::format("scroll-list-inserting-{}x{}", size.width, size.height));
        const double scale = size.height / 320.0;
        // Half grown between the first and the second card, which has moved half its way on.
        EXPECT_TRUE(showsColor(shown, {92, 160}, scale, Card::colorOf(9)));
        // At about half its height of 90 the new card spans roughly 137 to 183, so 130 is above
        // it. The check at 145 uses the same height and finds card 2, which is full-sized.
        EXPECT_TRUE(showsColor(shown, {92, 130}, scale, engine::kBlack)) << "not yet its full height";
        EXPECT_TRUE(showsColor(shown, {67, 160}, scale, engine::kBlack));
        EXPECT_TRUE(showsColor(shown, {20, 160}, scale, Card::colorOf(1)));
        EXPECT_TRUE(showsColor(shown, {145, 130}, scale, Card::colorOf(2)));
        takeLog();
        restart();
    }
}

TEST_F(QZScrollListInsertionTest, ThePositionalFormTakesItsFourSettingsOverThoseOfTheParameters) {
    std::vector<int> made;
    auto& scroll = *display().stage().insert(std::make_shared<QZScrollList>(
        engine(), Orientation::Horizontal, 3,
        [&](int index, int /*section*/) -> engine::NodePtr {
            made.push_back(index);
            return card(std::to_string(index));
        },
        "", ScrollListParams{.numItems = 99, .centerX = 100, .centerY = 160, .disableLazy = true}, true));
    // The count of 3 wins over the numItems of 99. With lazy loading off the items are made during
    // construction, in order and starting at 1.
    EXPECT_EQ(made, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(scroll.entries().size(), 3U);
    // A free-scrolling list glides on after a quick drag.
    swipe({200, 160}, {120, 160}, 4);
    EXPECT_TRUE(scroll.isGliding());
    // An empty item callback counts as a missing argument even though both centre coordinates are
    // given.
    EXPECT_THAT(
        [&] { (void)QZScrollList(engine(), Orientation::Vertical, 3, {}, "", {.centerX = 1, .centerY = 1}); },
        throwsMessage("Error: missing input arguments!"));
    takeLog();
}

}  // namespace
}  // namespace qz::test
