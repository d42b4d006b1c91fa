/*
 * Keeps the questions of three worlds as a compile-time table and turns them into the records that
 * callers look up. The constructor walks the table once, joins each row's texts and moods with two
 * rewards read from the tags, and files the record under its world and level. worldKey supplies
 * the world's part of both the reward keys and the analytics name. Nothing changes the map
 * afterwards, which lets find hand out plain pointers into it.
 */
#include "taffyton/events/DecisionConfig.hpp"

#include <fmt/format.h>

#include <array>

#include "qzkivolibrary/storage/tags/QZTagsManager.hpp"
#include "taffyton/config/Credits.hpp"

namespace taffyton {
namespace {

// One-letter names keep the rows short. The two builders take turns in the table: Cherry asks at
// the even levels of worlds 1 and 3 and at the odd levels of world 2, Ginger at the others.
constexpr Character C = Character::Cherry;
constexpr Character G = Character::Ginger;
constexpr Mood kHappy = Mood::Happy;
constexpr Mood kSad = Mood::Sad;

// One row of the table, filled by position, so the order of the fields here is the order of the
// values there. Two swapped neighbours of the same type, such as world and level or win and lose,
// still compile. Plain pointers to literals let the array be constexpr; the texts are copied into
// strings when the records are built.
struct Entry {
    // Runs from 1 to 3. It becomes part of the reward keys, so a row for a new world needs its
    // numbers in "DecisionInfo" as well.
    int world;
    // The player level that brings the question up, 2 to 12 in each world.
    int level;
    Character character;
    const char* title;
    const char* decision;
    // Win and lose name the two sides and don't grade the answers: win pays in the hard currency,
    // lose in the soft one. In five rows, such as world 1, level 2, the lose side ends happily
    // too.
    const char* win;
    const char* lose;
    Mood winAnimation;
    Mood loseAnimation;
    const char* winOutcome;
    const char* loseOutcome;
};

// Answers stay short: a label wider than its button is squeezed.
constexpr std::array kEntries{
    // The candy castle.
    Entry{1, 2, C, "Sugar Rush", "The lollipops came early! Shall we stack them up by the gate?", "Stack!",
          "Wait", kHappy, kHappy, "The lolly tower is a hit! The visitors left us a tip.",
          "Fine, I put them in the shed. Only a few melted."},
    Entry{1, 3, G, "Gum Trouble", "Someone stuck bubble gum on the swings. Scrape it off, or paint over it?",
          "Scrape", "Paint", kHappy, kSad, "Squeaky clean! The kids are swinging higher than ever.",
          "The paint never dried. Now everyone is pink and sticky!"},
    Entry{1, 4, C, "Fizzy Fountain", "I can fill the fountain with lemonade or with cola. Which one?",
          "Lemon", "Cola", kHappy, kSad, "Lemonade it is! Fresh, fizzy and not a bit sticky.",
          "The cola foamed all over the square. Mop duty for me..."},
    Entry{1, 5, G, "Night Lights", "Shall we hang candy lanterns along the paths for the evening?", "Hang!",
          "Skip", kHappy, kSad, "The paths glow like toffee. Everyone stays till dark!",
          "It got so dark that a family walked into the pond."},
    Entry{1, 6, C, "A Royal Visit", "The Gummy Duchess wants a tour. A candy cart, or a red carpet?", "Cart",
          "Carpet", kHappy, kSad, "She rode the cart twice and waved at every child!",
          "The carpet was liquorice. Her shoes are still stuck."},
    Entry{1, 7, G, "Rainy Day", "Clouds are coming! Umbrellas for the queues, or close early?", "Cover",
          "Close", kHappy, kSad, "Striped umbrellas for all! Nobody minded the rain.",
          "We closed, and then the sun came out. Oh well."},
    Entry{1, 8, C, "Fluffy Mix-up", "A truck brought us marshmallows by mistake. Shall we keep them?", "Keep",
          "Return", kHappy, kHappy, "They make the comfiest benches in the whole park!",
          "The driver was so grateful that he paid us for our trouble."},
    Entry{1, 9, G, "School Trip", "A school would like to visit. Shall we give the class a discount?",
          "Deal!", "No", kHappy, kSad, "Thirty happy kids, and their parents bought treats!",
          "They went to the Tooth Museum instead. Poor things."},
    Entry{1, 10, C, "Sprinkle Storm", "The sprinkle cannon is stuck on full! Let it rain, or pull the plug?",
          "Let it!", "Plug", kHappy, kSad, "A rainbow shower! It's the best photo spot in the park.",
          "The plug popped off and sprinkled the whole office."},
    Entry{1, 11, G, "Sweet Statue", "Shall we carve a statue of you out of rock candy?", "Yes!", "No", kHappy,
          kSad, "It sparkles in the sun. People come from miles around!",
          "The empty plinth looks a little lonely now."},
    Entry{1, 12, C, "Candy Parade", "The whole park wants a parade! Shall we march today?", "March!", "Rest",
          kHappy, kSad, "Drums, floats and toffee confetti! What a day!",
          "Everyone sulked at home, and the floats went stale."},

    // The pancake tower.
    Entry{2, 2, G, "Syrup Spill", "A barrel of syrup tipped over by the gate. Mop it up, or make a slide?",
          "Slide!", "Mop", kHappy, kSad, "The syrup slide is a hit! Sticky, but a hit.",
          "The mop is stuck to the floor. And so am I."},
    Entry{2, 3, C, "Flip Contest", "Let's hold a pancake-flipping contest! Who should judge it?", "You", "Me",
          kHappy, kSad, "You judged it fairly, and the crowd cheered every flip!",
          "I ate all the entries before I could judge them. Oops."},
    Entry{2, 4, G, "Butter Swan", "A chef offers us a giant butter swan. Indoors, or out in the sun?",
          "Indoors", "Sun", kHappy, kSad, "The swan gleams in the hall. Everyone wants a picture.",
          "It melted by noon. We have a butter pond now."},
    Entry{2, 5, C, "Berry Season", "The berry farm has one crate left. Shall we buy it for the stands?",
          "Buy!", "Pass", kHappy, kHappy, "Berry pancakes sold out in an hour!",
          "We kept our coins, and the stands made do with jam."},
    Entry{2, 6, G, "Tall Order", "A guest wants a stack of a hundred pancakes. Shall we try?", "Try!", "No",
          kHappy, kSad, "Ninety-nine... one hundred! A new park record!",
          "They left grumbling, and took their friends along."},
    Entry{2, 7, C, "Breakfast Bell", "Shall we ring a bell every morning when the griddles are hot?", "Ring!",
          "Quiet", kHappy, kSad, "Ding ding! Hungry guests come running every morning.",
          "Nobody knew that we were open. The pancakes went cold."},
    Entry{2, 8, G, "Lost Spatula", "The golden spatula is gone! Search the park, or make a new one?",
          "Search", "New", kHappy, kSad, "Found it under the tower! A seagull was guarding it.",
          "The new one bent at the first flip. A costly lesson."},
    Entry{2, 9, C, "Busy Bees", "Some bees want to live on the tower's roof. Shall we let them stay?", "Stay",
          "Shoo", kHappy, kSad, "Fresh honey every day, and not a single sting!",
          "They moved into the ticket booth instead. Ouch!"},
    Entry{2, 10, G, "Waffle Rivals", "The waffle shop next door wants to make peace. Shake hands?", "Shake",
          "Never", kHappy, kSad, "Waffles and pancakes together! Both queues doubled.",
          "They opened a waffle ride, and our queues got shorter."},
    Entry{2, 11, C, "Pancake Day", "It's Pancake Day! Free pancakes for the first guests?", "Free!", "Sell",
          kHappy, kHappy, "The whole town came, and stayed on for the rides!",
          "We sold every last one. The till is full of coins."},
    Entry{2, 12, G, "Sky Deck", "We could build a lookout on top of the tower. Shall we?", "Build!", "Later",
          kHappy, kSad, "You can see three parks from up there! Tickets fly.",
          "A rival built one first. Everyone's over there now."},

    // The ice-cream slide.
    Entry{3, 2, C, "Brain Freeze", "The slide is extra icy today. Slow it down, or let it zoom?", "Slow",
          "Zoom", kHappy, kSad, "Just fast enough! Giggles all the way down.",
          "Too fast! Three visitors landed in the sorbet vat."},
    Entry{3, 3, G, "Flavour Vote", "The guests want a new flavour. Strawberry, or pickle-mint?", "Berry",
          "Pickle", kHappy, kSad, "Strawberry wins! There are pink cones everywhere.",
          "Pickle-mint... Nobody finished a single scoop."},
    Entry{3, 4, C, "Cone Delay", "The waffle cones are late! Shall we serve in cups meanwhile?", "Cups",
          "Wait", kHappy, kSad, "Cups did the trick, and nobody dripped on their shoes.",
          "The queue waited an hour, and then melted away."},
    Entry{3, 5, G, "Heat Wave", "It's scorching! Shall we turn the sprinklers on for everyone?", "Spray!",
          "No", kHappy, kSad, "Cool mist and cold scoops: the perfect summer day!",
          "Everyone went to the beach. We ate the stock ourselves."},
    Entry{3, 6, C, "Penguin Pals", "A penguin family would like to live by the slide. Say yes?", "Yes!", "No",
          kHappy, kSad, "They greet every guest with a bow. The kids adore them!",
          "They moved in anyway, and ate all the fish fingers."},
    Entry{3, 7, G, "No Sprinkles", "We've run out of sprinkles! Use chocolate chips instead?", "Chips",
          "Plain", kHappy, kSad, "Chocolate chips! Some say they're even better.",
          "Plain scoops? The guests looked so disappointed."},
    Entry{3, 8, C, "Snow Machine", "Shall we hire a snow machine for a winter week?", "Hire!", "Skip", kHappy,
          kHappy, "Snowball fights and hot cocoa! What a week.",
          "We saved our coins, and the slide stayed slippery anyway."},
    Entry{3, 9, G, "Giant Sundae", "Let's build the biggest sundae ever! What goes on top?", "Cherry", "Nuts",
          kHappy, kSad, "A cherry as big as a beach ball. Amazing!",
          "The nuts rolled down the slide. Crunch, crunch..."},
    Entry{3, 10, C, "Odd Humming", "The big freezer is humming oddly. Call the fixer, or wait and see?",
          "Call", "Wait", kHappy, kSad, "Fixed just in time! Not a single scoop melted.",
          "It gave up at noon. Ice-cream soup, anyone?"},
    Entry{3, 11, G, "Night Slide", "We could light up the slide for midnight rides. Shall we?", "Light!",
          "Sleep", kHappy, kSad, "Glowing scoops under the stars. Magical!",
          "The night crowd went to the pancake tower instead."},
    Entry{3, 12, C, "Frosty Fair", "Shall we throw an ice-cream fair for the whole town?", "Party!", "Rest",
          kHappy, kSad, "Every flavour, every topping, every smile. Wow!",
          "The town held it without us. We could hear the music."},
};

// Builds one side of a decision. The description is copied into a string, but the credit is kept
// as a view, so the text behind it must outlive the record: pass a constant, not a temporary
// string. The title and the callback stay empty until the player answers.
OutcomeRecord outcome(const Entry& entry, Mood animation, const char* description, double reward,
                      std::string_view credit) {
    return {.character = entry.character,
            .animation = animation,
            .description = description,
            .reward = reward,
            .rewardCredit = credit};
}

}  // namespace

// Formats whatever number it gets, without checking that such a world exists: 2 gives "World2" and
// 0 gives "World0". The spelling is part of the reward keys, so if it changes here but not in the
// event tables, the lookups miss and the rewards fall to 0.
std::string worldKey(int world) {
    return fmt::format("World{}", world);
}

// Needs the tags only while it runs: the rewards are stored in the records as numbers, so a later
// change to the tags doesn't reach a DecisionConfig that already exists.
DecisionConfig::DecisionConfig(const qz::QZTagsManager& tags) {
    const auto rewards = tags.getTable("DecisionInfo");
    for (const Entry& entry : kEntries) {
        const std::string key = worldKey(entry.world);
        // Looks up the reward of one side. For world 2, level 5 the keys are "win_reward_World2_5"
        // and "lose_reward_World2_5". Capturing entry and key by reference works because the
        // lambda is called only within the same turn of the loop.
        const auto reward = [&](std::string_view side) {
            // A missing number counts as 0: the decision stays in the table, and that answer pays
            // nothing. No error points to a misspelt key.
            return rewards.findNumber(fmt::format("{}_reward_{}_{}", side, key, entry.level)).value_or(0);
        };
        // Assigning through the index means that a second row with the same world and level would
        // silently replace the first. The currency of each side is fixed here, so a row can't
        // choose it. For world 1, level 2 the prettyName is "Decision World1 Level2".
        records_[{entry.world, entry.level}] = DecisionRecord{
            .character = entry.character,
            .title = entry.title,
            .decision = entry.decision,
            .win = entry.win,
            .lose = entry.lose,
            .animation = Mood::Idle,
            .prettyName = fmt::format("Decision {} Level{}", key, entry.level),
            .winConfig =
                outcome(entry, entry.winAnimation, entry.winOutcome, reward("win"), kCreditHardCurrency),
            .loseConfig =
                outcome(entry, entry.loseAnimation, entry.loseOutcome, reward("lose"), kCreditSoftCurrency)};
    }
}

// The key is the pair, so both numbers must match: find(1, 2) gives a record, while find(1, 1) and
// find(4, 2) give null. DecisionManager relies on the null to keep out levels without a question.
const DecisionRecord* DecisionConfig::find(int world, int level) const {
    const auto found = records_.find({world, level});
    // The pointer leads into the map itself. Map nodes don't move and records_ isn't changed after
    // construction, so it stays valid for as long as this DecisionConfig lives.
    return found == records_.end() ? nullptr : &found->second;
}

}  // namespace taffyton
