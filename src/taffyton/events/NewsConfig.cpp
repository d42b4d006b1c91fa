/*
 * Fills two maps from a constant list when constructed, and afterwards only looks things up in
 * them. Each entry is stored under its world and level, and each world met on the way also gets a
 * closing record. `find` and `closing` hand out a pointer and a reference into those maps, so
 * neither may be used after the NewsConfig is gone. A level without news is an ordinary answer,
 * null, while asking for the closing news of an unlisted world throws.
 */
#include "taffyton/events/NewsConfig.hpp"

#include <fmt/format.h>

#include <array>
#include <stdexcept>

#include "taffyton/events/DecisionConfig.hpp"

namespace taffyton {
namespace {

constexpr Mood kHappy = Mood::Happy;
constexpr Mood kIdle = Mood::Idle;

// The texts are plain pointers to literals so that the whole table can be constexpr; the
// constructor copies them into the strings of a NewsRecord.
struct Entry {
    int world;
    int level;
    Mood animation;
    const char* title;
    const char* news;
};

// Each of the worlds 1 to 3 has entries for levels 2 to 7, so `find(1, 1)` is null and an upgrade
// to such a level queues nothing. The order of entries does not matter, but a pair listed twice
// would not be reported: the later entry would replace the earlier one.
constexpr std::array kEntries{
    Entry{1, 2, kIdle, "A Taller Castle",
          "Look at that! The castle has a new tower, and folk in town are queuing up to see it."},
    Entry{1, 3, kIdle, "Sweet Reviews",
          "The Candy Times calls us the sweetest park in the land! Keep building and we'll make the front "
          "page."},
    Entry{1, 4, kHappy, "Room to Grow",
          "The castle grew, and so did the park! There is room for new rides. Let's fill it with fun."},
    Entry{1, 5, kIdle, "Famous Guests",
          "The Lollipop Choir sang on the castle steps today. Half the town came to listen!"},
    Entry{1, 6, kHappy, "Sugar Stars",
          "We've been given three sugar stars! Only the very finest parks ever get those."},
    Entry{1, 7, kHappy, "Crown of Candy",
          "The castle is finished, crown and all! It is the grandest sight in all of Taffyton."},

    Entry{2, 2, kIdle, "Rising Stacks",
          "The tower has grown another layer! It smells of butter all the way to the station."},
    Entry{2, 3, kHappy, "Top Marks",
          "A food critic tried our pancakes and gave us ten out of ten. Ten! I've had it printed on mugs."},
    Entry{2, 4, kIdle, "Room to Grow",
          "With the tower higher, the park has grown too. More room, more rides, more pancakes!"},
    Entry{2, 5, kIdle, "Breakfast Club",
          "Families come for breakfast now, and stay until supper. This park never sleeps!"},
    Entry{2, 6, kHappy, "Golden Griddle",
          "We won the Golden Griddle award! I've put it right by the gate, where everyone can see it."},
    Entry{2, 7, kHappy, "Top of the Stack",
          "The pancake tower is complete! You can smell it from three towns away."},

    Entry{3, 2, kHappy, "A Longer Slide",
          "The slide has a new loop! Squeals of joy can be heard right across the valley."},
    Entry{3, 3, kIdle, "Cool Reviews",
          "The Frosty Gazette says our scoops are the creamiest in the land. Well done, everyone!"},
    Entry{3, 4, kIdle, "Fresh Ground",
          "The slide grew, and the park grew with it. Let's build something cool on the new ground."},
    Entry{3, 5, kHappy, "Snow Day",
          "The schools closed for the snow today, and every single child came straight to us!"},
    Entry{3, 6, kIdle, "Sprinkle Medal",
          "The council of mayors gave us the Sprinkle Medal. I had it framed for my office."},
    Entry{3, 7, kHappy, "Tallest Scoop",
          "The ice-cream slide is finished! It's the tallest scoop in the whole wide world."},
};

// The text is the same for each world. `closing` is what makes NewsManager leave its queue
// unpopped when this record has been shown, so it must stay set here and unset in the ordinary
// records.
NewsRecord closingRecord() {
    return {.title = "The End",
            .news =
                "The park is complete!\n\n"
                "You made Taffyton proud, and every visitor smiles.\n\n"
                "Start over for a bonus?",
            .screenName = "Pop-up - The End",
            .buttonLabel = "Check\nBonus!",
            .closing = true};
}

}  // namespace

NewsConfig::NewsConfig() {
    for (const Entry& entry : kEntries) {
        records_[{entry.world, entry.level}] =
            NewsRecord{.title = entry.title,
                       .news = entry.news,
                       .animation = entry.animation,
                       .prettyName = fmt::format("News {} Level{}", worldKey(entry.world), entry.level)};
        // This runs for each entry but inserts only at the first one of a world, so the 18 entries
        // leave three closing records. A new world gets its closing news just by having an entry
        // in the table.
        closing_.try_emplace(entry.world, closingRecord());
    }
}

const NewsRecord* NewsConfig::find(int world, int level) const {
    const auto found = records_.find({world, level});
    return found == records_.end() ? nullptr : &found->second;
}

const NewsRecord& NewsConfig::closing(int world) const {
    const auto found = closing_.find(world);
    // Naming the world in the message tells a wrong world number apart from a level that merely
    // has no news.
    if (found == closing_.end()) throw std::out_of_range(fmt::format("{} has no news", worldKey(world)));
    return found->second;
}

}  // namespace taffyton
