/*
 * Exercises radio button groups and tab views, both of which keep a selection among several state
 * buttons. Touches and direct calls change the selection, and the callbacks write to the fixture's
 * log, so the tests check the order of events as well as the final state. The radio buttons log
 * their own releases beside the group's select and deselect calls. The tab tests build content on
 * demand and name each piece, which lets the log tell which one was inserted or removed.
 */
#include "engine/display/Shapes.hpp"
#include "qzkivolibrary/widgets/QZRadioButtons.hpp"
#include "qzkivolibrary/widgets/QZTabView.hpp"
#include "support/TouchFixture.hpp"
#include "support/WidgetPictures.hpp"

namespace qz::test {
namespace {

class TabsTest : public TouchFixture {
protected:
    [[nodiscard]] ButtonStyle green() const { return {"tile", "tile", sheet}; }
    [[nodiscard]] ButtonStyle red() const { return {"corner", "corner", sheet}; }

    /// Three radio buttons at (100, 100), (200, 100) and (300, 100), each of whose looks logs its releases.
    QZRadioButtons& radios(std::optional<std::size_t> initialIndex) {
        RadioButtonsParams params{
            .onSelectButton = [this](QZStateButton&,
                                     std::size_t index) { log.push_back("select " + std::to_string(index)); },
            .onDeselectButton =
                [this](QZStateButton&, std::size_t index) {
                    log.push_back("deselect " + std::to_string(index));
                },
            .initialIndex = initialIndex};
        for (int index = 0; index < 3; ++index) {
            const auto look = [&](ButtonStyle style, const std::string& name) {
                return ButtonParams{.style = std::move(style),
                                    .callbacks = {.onRelease = note(name + " " + std::to_string(index))}};
            };
            // The order matters: the first look is state 0, the selected one, and the second is
            // state 1. The helper selected() relies on this when it draws a '#' for index 0.
            params.buttonsParams.push_back({look(red(), "on"), look(green(), "off")});
        }
        auto& group = *display().stage().insert(std::make_shared<QZRadioButtons>(ui(), std::move(params)));
        group.setPosition({100, 100});
        return group;
    }

    static std::string selected(const QZRadioButtons& group) {
        std::string shown;
        for (const auto& button : group.buttons()) shown += button->currentStateIndex() == 0U ? '#' : '.';
        return shown;
    }

    /// Tabs 30, 20 and 30 wide and 20, 10 and 20 high, green or red, and red when selected.
    QZTabView& tabs(TabViewParams params) {
        for (const bool wide : {true, false, true}) {
            // The default styles alternate to give the tabs different sizes, so a layout that
            // assumed one size for them would show up in the expected positions.
            params.buttons.push_back(
                {.label = "A", .defaultStyle = wide ? green() : red(), .selectedStyle = red()});
        }
        auto& view =
            *display().stage().insert(std::make_shared<QZTabView>(ui(), library().audio, std::move(params)));
        view.setPosition({20, 40});
        return view;
    }
    TabViewParams::Callbacks logged() {
        return {.onInsert = [this](QZTabView&,
                                   engine::Node& content) { log.push_back("insert " + name(content)); },
                .onRemove = [this](QZTabView&,
                                   engine::Node& content) { log.push_back("remove " + name(content)); }};
    }
    std::function<engine::NodePtr(std::size_t)> contents() {
        return [this](std::size_t index) -> engine::NodePtr {
            // The last tab has no content, which lets a test touch a tab that can't be shown.
            if (index == 2) return nullptr;
            auto content = newRect(index == 0 ? 200 : 150, 100);
            content->setFillColor(index == 0 ? engine::Color{1, 0.8, 0.3, 1} : engine::Color{0.5, 0.8, 1, 1});
            // Written anew for each content made, so a node that reuses the address of an earlier
            // one still gets its own name.
            names_[content.get()] = "content " + std::to_string(index);
            return content;
        };
    }
    // A node that contents() did not make gets an empty name, as the lookup adds a missing key.
    std::string name(const engine::Node& node) { return names_[&node]; }

    // The addresses serve only as keys and are not dereferenced, so entries may outlast their
    // nodes.
    std::map<const engine::Node*, std::string> names_;
};

TEST_F(TabsTest, ATouchSelectsAnUnselectedRadioButtonButNeverDeselectsTheLastOne) {
    auto& group = radios(1);
    std::vector<double> xs;
    for (const auto& button : group.buttons()) xs.push_back(button->x());
    EXPECT_EQ(xs, (std::vector<double>{0, 100, 200}));
    EXPECT_EQ(selected(group), ".#.");
    EXPECT_EQ(group.selectedButtonsCount(), 1U);

    tap({200, 100});
    // Touching the selected button runs its own release but no group callback. The log also shows
    // that the initial selection was made without calling onSelectButton.
    EXPECT_EQ(takeLog(), Log{"on 1"});
    EXPECT_EQ(selected(group), ".#.");
    tap({100, 100});
    // The group changes its selection before the button's release runs, yet the release still
    // comes from the "off" look that was touched.
    EXPECT_EQ(takeLog(), (Log{"deselect 1", "select 0", "off 0"}));
    EXPECT_EQ(selected(group), "#..");

    // Unlike a touch, a direct call on the selected button isn't skipped: it is deselected and
    // selected again, with both callbacks.
    group.selectButton(std::size_t{0});
    EXPECT_EQ(takeLog(), (Log{"deselect 0", "select 0"}));
    group.selectButton(group.buttons()[2].get());
    EXPECT_EQ(takeLog(), (Log{"deselect 0", "select 2"}));
    // Without the second argument the last selected button stays selected. Passing true lifts that
    // limit and leaves the group with none.
    group.deselectButton(std::size_t{2});
    EXPECT_EQ(selected(group), "..#");
    group.deselectButton(std::size_t{2}, true);
    EXPECT_EQ(takeLog(), Log{"deselect 2"});
    group.selectButton(std::size_t{2});
    // An index past the end selects nothing but still clears the selection of button 2.
    group.selectButton(std::size_t{7});
    EXPECT_EQ(selected(group), "...");
    takeLog();
}

TEST_F(TabsTest, WithNoInitialSelectionAnyTouchedRadioButtonIsSelected) {
    auto& group = radios(std::nullopt);
    EXPECT_EQ(selected(group), "...");
    tap({300, 100});
    // Nothing was selected before, so no deselect call comes first.
    EXPECT_EQ(takeLog(), (Log{"select 2", "off 2"}));
    EXPECT_EQ(selected(group), "..#");
}

TEST_F(TabsTest, TouchingATabShowsItsContentAndBringsItToTheFront) {
    auto& view = tabs({.contentViewParams = {.y = 24},
                       .buttonOffset = {10, 0},
                       .contentCallback = contents(),
                       .callbacks = logged()});
    std::vector<double> xs;
    for (const auto& button : view.buttons()) xs.push_back(button->x());
    // Each tab starts after the width of the one before plus the offset of 10: 0 + 30 + 10 = 40,
    // then 40 + 20 + 10 = 70. The first tab counts as 30 wide, its default size, even though it is
    // selected.
    EXPECT_EQ(xs, (std::vector<double>{0, 40, 70}));
    EXPECT_EQ(takeLog(), Log{"insert content 0"});
    EXPECT_EQ(view.buttons()[0]->currentState(), QZStateButton::StateName(true));
    EXPECT_EQ(view.getContent()->anchor(), (engine::Vec2{0, 0}));
    // The radio buttons are here only for the picture; the log is emptied after it so that nothing
    // of theirs reaches the next expectation.
    radios(1).setPosition({100, 250});
    picture(display(), "tabs-960x640");
    takeLog();

    // The view's position, the tab's x within it and 10 more hit the middle of the second tab,
    // which is 20 wide.
    tap({20 + 40 + 10, 45});
    EXPECT_EQ(takeLog(), (Log{"remove content 0", "insert content 1"}));
    EXPECT_EQ(view.buttonView().children().back(), view.buttons()[1]);
    EXPECT_EQ(view.buttons()[0]->currentState(), QZStateButton::StateName(false));
    EXPECT_EQ(view.contentView().numChildren(), 1U);

    // A null content refuses the change, so the second tab keeps both its content and its
    // selection. Touching that tab again then does nothing, as it is already selected.
    tap({20 + 70 + 15, 50});
    tap({20 + 40 + 10, 45});
    EXPECT_EQ(takeLog(), Log{});
    EXPECT_EQ(name(*view.getContent()), "content 1");
    EXPECT_EQ(view.buttons()[2]->currentState(), QZStateButton::StateName(false));
}

TEST_F(TabsTest, VerticalTabsAdvanceByTheirHeightAndContentMayKeepItsAnchor) {
    screenPixels = {1136, 640};
    auto& view =
        tabs({.buttonViewParams = {{.x = 0, .y = 0, .zIndex = 2}, TabViewParams::Orientation::Vertical},
              .contentViewParams = {.x = 90},
              .initialContentIndex = 1,
              .buttonOffset = {0, 4},
              .contentCallback = contents(),
              .ignoreReferencePoint = true});
    std::vector<double> ys;
    for (const auto& button : view.buttons()) ys.push_back(button->y());
    // The tops are 0, then 20 + 4 = 24, then 24 + 18 + 4 = 46.
    EXPECT_EQ(ys, (std::vector<double>{0, 24, 46}));  // the second is 18 high with its label
    // With ignoreReferencePoint the content keeps its centre anchor, where the test above saw it
    // set to the top left corner.
    EXPECT_EQ(view.getContent()->anchor(), (engine::Vec2{0.5, 0.5}));
    EXPECT_EQ(view.getContent()->position(), (engine::Vec2{0, 0}));
    radios(std::nullopt).setPosition({300, 250});
    picture(display(), "tabs-1136x640");
}

TEST_F(TabsTest, WithoutAContentCallbackTheTabsStayAsTheyStarted) {
    auto& view = tabs({.initialContentIndex = 1});
    tap({20 + 30 + 10, 45});
    // This lands on the unselected first tab. With no callback to supply content the selection
    // doesn't move either, so the second tab remains selected.
    tap({25, 50});
    EXPECT_EQ(view.getContent(), nullptr);
    EXPECT_EQ(view.buttons()[1]->currentState(), QZStateButton::StateName(true));
    EXPECT_EQ(view.buttons()[0]->currentState(), QZStateButton::StateName(false));
}

}  // namespace
}  // namespace qz::test
