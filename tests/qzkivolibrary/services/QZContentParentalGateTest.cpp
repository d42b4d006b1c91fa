/*
 * Drives the parental gate through its visible keys, as a player would, and checks its sums, its
 * outcomes and its layout. Most tests open a gate with open(), which routes the three callbacks
 * into one list of strings, so that both the kind of outcome and its order can be compared. The
 * right answer is read from the gate itself, because the question differs from one gate to the
 * next. Layout tests measure key positions in screen units, and the last test samples pixels of a
 * rendered picture.
 */
#include <gmock/gmock.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <iterator>
#include <string>
#include <vector>

#include "ServicesFixture.hpp"
#include "engine/display/Offscreen.hpp"
#include "qzkivolibrary/services/contents/QZContentParentalGate.hpp"

namespace qz::test {
namespace {

using namespace testing;

struct QZContentParentalGateTest : ServicesFixture {
    // Replaces the three callbacks of the given params and keeps the rest, such as a stylesheet.
    // It returns after settle(), so the pop-in is over and the keys can be tapped.
    std::shared_ptr<QZContentParentalGate> open(QZContentParentalGate::Params params = {}) {
        params.onRightAnswerEvent = [this] {
            // The count of contents is taken inside the callback: "right 0" means the gate had
            // already left the stack, "right 1" would mean it was still there.
            outcomes.push_back("right " + std::to_string(stack().getAmountContents()));
        };
        params.onWrongAnswerEvent = [this] { outcomes.push_back("wrong"); };
        params.onCloseEvent = [this] { outcomes.push_back("closed"); };
        auto gate = stack().pushContentAndStart<QZContentParentalGate>(library().services, std::move(params));
        settle();
        return gate;
    }
    // Taps one key per character, so "05" is two separate taps and the gate sees the state between
    // them.
    void typeDigits(std::string_view digits) {
        for (const char digit : digits) choose(std::string(1, digit));
    }
    std::string answerOf(const QZContentParentalGate& gate) { return std::to_string(gate.correctAnswer()); }
    engine::Vec2 keyPosition(std::string_view label) {
        for (const auto& button : findButtons(ui()))
            if (button.label == label) return button.point;
        // ADD_FAILURE marks the test as failed but lets it run on, hence the zero point as a
        // return value.
        ADD_FAILURE() << "no key " << label;
        return {};
    }

    std::vector<std::string> outcomes;
};

TEST_F(QZContentParentalGateTest, TheRightSumLetsThePlayerThroughOnceTheGateHasGone) {
    const auto gate = open();
    std::vector<std::string> keys;
    // The digit keys are the only labels of a single character; the erase and close buttons go by
    // their longer image names.
    std::ranges::copy_if(labels(), std::back_inserter(keys),
                         [](const std::string& label) { return label.size() == 1; });
    EXPECT_THAT(keys, UnorderedElementsAre("0", "1", "2", "3", "4", "5", "6", "7", "8", "9"))
        << "one key each";

    const std::string answer = answerOf(*gate);
    typeDigits(answer.substr(0, 1));
    EXPECT_EQ(gate->answer(), answer.substr(0, 1));
    EXPECT_TRUE(outcomes.empty()) << "it checks only at two digits";
    typeDigits(answer.substr(1));

    EXPECT_THAT(outcomes, ElementsAre("right 0")) << "the stack is empty when the callback runs";
    EXPECT_TRUE(stack().isEmpty());
}

TEST_F(QZContentParentalGateTest, ErasingTakesBackADigitAndAWrongAnswerClosesTheGate) {
    const auto gate = open();
    // Erasing with nothing typed must leave the answer empty.
    choose("bt_number_notpressed");
    EXPECT_EQ(gate->answer(), "");

    // The digit is erased before the second one comes, so the gate does not judge yet. The "05"
    // below then starts from an empty answer.
    typeDigits("0");
    choose("bt_number_notpressed");
    EXPECT_EQ(gate->answer(), "");
    typeDigits("05");  // every answer is at least 10
    EXPECT_THAT(outcomes, ElementsAre("wrong"));
    EXPECT_TRUE(stack().isEmpty());
}

TEST_F(QZContentParentalGateTest, TheCloseButtonAndTheBackKeyEndIt) {
    open();
    choose("bt_closesimple_notpressed");
    EXPECT_THAT(outcomes, ElementsAre("closed"));

    outcomes.clear();
    // Pushed without open(), which would settle the pop-in. After 100 ms the gate is still popping
    // in, so the first key press is ignored and the second, after settle(), closes it.
    stack().pushContentAndStart<QZContentParentalGate>(library().services, QZContentParentalGate::Params{});
    advance(100);
    pressKey();
    settle();
    EXPECT_FALSE(stack().isEmpty()) << "the back key waits for the pop-in";
    pressKey();
    settle();
    EXPECT_TRUE(stack().isEmpty());
    EXPECT_TRUE(outcomes.empty()) << "the back key closes it without an outcome";
}

/// The text of the question, "NN + MM = ".
std::string questionOf(const engine::Node& node) {
    // Searches depth first and returns the first text that holds " + ". An empty string means that
    // this branch has none, and the caller goes on to the next child.
    if (const auto* text = node.asText())
        return text->text().find(" + ") != std::string::npos ? text->text() : "";
    if (const auto* group = node.asGroup()) {
        for (const auto& child : group->children()) {
            if (std::string found = questionOf(*child); !found.empty()) return found;
        }
    }
    return {};
}

TEST_F(QZContentParentalGateTest, EveryQuestionIsASumOfTwoWholeNumbersFromTenToNinetyNine) {
    // The sums are drawn anew for each gate, so many rounds are needed to meet the edges of the
    // range.
    for (int shown = 0; shown < 200; ++shown) {
        const auto gate = stack().pushContentAndStart<QZContentParentalGate>(library().services);
        // The range of 10 to 99 holds for the sum, which therefore always takes two digits. The
        // two numbers need only be 1 or more: 3 + 9 = 12 would pass.
        EXPECT_THAT(gate->correctAnswer(), AllOf(Ge(10), Le(99)));
        int first = 0;
        int second = 0;
        // sscanf returns how many numbers it read. Anything but 2 ends the test, as the
        // comparisons below would work on the zeros.
        ASSERT_EQ(std::sscanf(questionOf(engine().display.stage()).c_str(), "%d + %d = ", &first, &second),
                  2);
        EXPECT_EQ(first + second, gate->correctAnswer());
        EXPECT_GE(first, 1);
        EXPECT_GE(second, 1);
        // The old gate must be gone before the next round, or questionOf could find its text
        // first.
        stack().popContent();
        step();
    }
}

TEST_F(QZContentParentalGateTest, WithoutPadOffsetsTheKeysSpreadWider) {
    auto look = std::make_shared<QZContentParentalGateStylesheet>();
    const auto narrow = open({.stylesheet = look});
    // From "7" to "3" it is two columns and two rows, so a span of 110 by 110 means steps of 55,
    // and 160 by 140 means steps of 80 and 70.
    const engine::Vec2 narrowSpan = keyPosition("3") - keyPosition("7");
    // Removes the first gate, so that keyPosition finds the keys of the second one.
    narrow->finish({});
    settle();

    // A copy is changed, since the first gate was given the earlier stylesheet and is still held
    // by this test.
    look = std::make_shared<QZContentParentalGateStylesheet>(*look);
    std::const_pointer_cast<QZContentParentalGateStylesheet>(look)->answerNumbersOffsets.reset();
    open({.stylesheet = look});
    EXPECT_EQ(narrowSpan, (engine::Vec2{110, 110}));
    EXPECT_EQ(keyPosition("3") - keyPosition("7"), (engine::Vec2{160, 140}));
}

TEST_F(QZContentParentalGateTest, TheKeysStartAtTheirRowAndTheCloseButtonSitsInTheCorner) {
    const auto centred = [this](engine::Vec2 point) {
        return point - engine::Vec2{core().screen.centerX, core().screen.centerY};
    };
    open();
    EXPECT_EQ(centred(keyPosition("7")), (engine::Vec2{-55, -50}));
    // Three rows of 55 below the "7": -50 + 165 = 115.
    EXPECT_EQ(centred(keyPosition("0")), (engine::Vec2{0, 115}));
    const auto buttons = findButtons(ui());
    const auto close = std::ranges::find(buttons, "bt_closesimple_notpressed", &ReachableButton::label);
    ASSERT_NE(close, buttons.end());
    // 5 in from the right edge of the box, 220 by 300, and 5 down from its top.
    EXPECT_EQ(centred(close->bounds.center()), (engine::Vec2{105, -145}));
}

TEST_F(QZContentParentalGateTest, LooksLikeTheGamesDialogs) {
    for (const engine::PixelSize size : {engine::PixelSize{960, 640}, engine::PixelSize{1280, 854}}) {
        screenPixels = size;
        restart();
        open();
        const auto picture = engine::Offscreen(engine().display).capture();
        if (const char* folder = std::getenv("TAFFYTON_PICTURES"))
            picture.save(fmt::format("{}/parental-gate-{}x{}.png", folder, size.width, size.height));
        // The box's light blue lies between its left edge and the keys.
        const double scale = size.height / 320.0;
        // The stage is 320 units high, so 640 pixels give a scale of 2 and the sample lies at x
        // 290, y 320. The box, 220 wide around 240, begins at 130, which puts unit 145 just inside
        // it.
        const auto fill = picture.at(static_cast<int>(145 * scale), size.height / 2);
        EXPECT_GT(fill.b, 240) << size.width;
        EXPECT_LT(fill.r, 220) << size.width;
        EXPECT_TRUE(shows("Grown-ups only"));
        stack().popContent();
    }
}

}  // namespace
}  // namespace qz::test
