#include "taffyton/saves/SaveRestorations.hpp"

#include <fmt/format.h>
#include <fmt/ranges.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <ctime>
#include <map>
#include <optional>
#include <ranges>
#include <string>
#include <string_view>
#include <utility>

#include "qzkivolibrary/time/QZTimer.hpp"

namespace taffyton {
namespace {

/// What a save holds, as the player knows it; each phrase is plural or singular as the sentence needs.
struct Holding {
    std::string_view what;
    bool plural = false;
    bool listsSeveral = false;  // its name is a list of its own, which comes last in another
};

Holding holdingOf(std::string_view fileName) {
    static const std::map<std::string_view, Holding, std::less<>> kHoldings{
        {"savedbuildings.json", {"Your park"}},
        {"QZCreditsFile.json", {"Your coins, gems and levels", true, true}},
        {"QZProductsFile.json", {"Your purchases", true}},
        {"QZSettingsFile.json", {"Your settings", true}},
        {"currenttutorial.json", {"Your tutorial"}},
        {"alreadyseenbuildings.json", {"The shop's news", true}},
        {"alreadyseenstands.json", {"The shop's news", true}},
        {"decisionevent.json", {"Your visitors' questions", true}},
        {"findevent.json", {"Your visitors' finds", true}},
        {"newsevent.json", {"Your castle's news"}},
    };
    if (const auto found = kHoldings.find(fileName); found != kHoldings.end()) return found->second;
    if (fileName.starts_with("buildingClocks") || fileName.starts_with("gameevent")) {
        return {"Your rides' timers", true};
    }
    return {"Your progress"};
}

std::tm localTime(double seconds) {
    const auto time = static_cast<std::time_t>(seconds);
    std::tm local{};
    localtime_r(&time, &local);
    return local;
}

/// "14:02", with the date when it is not the day of `now`: "14:02 on 3 June".
std::string clockOf(double savedAt, double now) {
    static constexpr std::array<std::string_view, 12> kMonths{
        "January", "February", "March",     "April",   "May",      "June",
        "July",    "August",   "September", "October", "November", "December"};
    const std::tm saved = localTime(savedAt);
    const std::tm today = localTime(now);
    std::string when = fmt::format("{:02}:{:02}", saved.tm_hour, saved.tm_min);
    if (saved.tm_year != today.tm_year || saved.tm_yday != today.tm_yday) {
        when += fmt::format(" on {} {}", saved.tm_mday, kMonths.at(static_cast<std::size_t>(saved.tm_mon)));
    }
    return when;
}

std::string lowered(std::string_view text) {
    std::string low(text);
    low.front() = static_cast<char>(std::tolower(static_cast<unsigned char>(low.front())));
    return low;
}

/// What the player knows of a save, and what became of it: the latest time it was restored to, or nothing
/// when it was lost, in part or wholly.
struct Said {
    Holding holding;
    std::optional<double> savedAt;
    bool inPart = false;
};

std::string sentenceOf(const Said& said, double now) {
    const auto& [holding, savedAt, inPart] = said;
    if (savedAt) {
        return fmt::format("{} {} restored as {} at {}.", holding.what, holding.plural ? "were" : "was",
                           holding.plural ? "they were" : "it was", clockOf(*savedAt, now));
    }
    if (inPart) return fmt::format("Part of {} could not be read, and is lost.", lowered(holding.what));
    return fmt::format("{} could not be read, and {} again from the start.", holding.what,
                       holding.plural ? "begin" : "begins");
}

/// "Your park, settings and part of your purchases": what was lost wholly before what was lost in part, so
/// that "part of" reaches no further than it should, and a name that lists several last, with its "your".
std::string listOf(std::vector<const Said*> said) {
    std::ranges::stable_sort(said, {}, [](const Said* each) {
        return std::pair{each->holding.listsSeveral, !each->savedAt && each->inPart};
    });
    std::string list;
    for (std::size_t index = 0; index < said.size(); ++index) {
        std::string name = lowered(said[index]->holding.what);
        if (!said[index]->savedAt && said[index]->inPart) {
            name = "part of " + name;
        } else if (index > 0 && !said[index]->holding.listsSeveral && name.starts_with("your ")) {
            name.erase(0, std::string_view("your ").size());
        }
        if (index > 0) list += index + 1 == said.size() ? " and " : ", ";
        list += name;
    }
    list.front() = static_cast<char>(std::toupper(static_cast<unsigned char>(list.front())));
    return list;
}

}  // namespace

SaveRestorations::SaveRestorations(qz::UntoldRestorations& untold, qz::QZTimer& timer, Tell tell)
    : untold_(untold), timer_(timer), tell_(std::move(tell)) {
    registration_ = untold.noted.listen([this](const qz::Restoration&) {
        if (telling_ && shown_ == 0 && !pending_) tellSoon(0);
    });
}

void SaveRestorations::tellFrom(double delay) {
    telling_ = true;
    tellSoon(delay);
}

void SaveRestorations::tellSoon(double delay) {
    pending_ = timer_.start(delay, [this] {
        if (untold_.untold().empty()) return;
        shown_ = untold_.untold().size();
        tell_(untold_.untold(), [this] { closed(); });
    });
}

void SaveRestorations::closed() {
    untold_.told(std::exchange(shown_, 0));
    if (!untold_.untold().empty()) tellSoon(0);
}

std::string describeRestorations(const std::vector<qz::Restoration>& restorations, double now) {
    // Said for the latest time that each thing was restored to. What could not be restored is what the
    // player must hear: a loss outweighs a restoration, and a loss of the whole outweighs one of a part.
    std::vector<Said> said;
    for (const qz::Restoration& restoration : restorations) {
        const Holding holding = holdingOf(restoration.location.fileName);
        const auto same =
            std::ranges::find_if(said, [&](const Said& entry) { return entry.holding.what == holding.what; });
        if (same == said.end()) {
            said.push_back({holding, restoration.savedAt, !restoration.savedAt && restoration.inPart});
        } else if (!restoration.savedAt || !same->savedAt) {
            const bool wholly =
                (!restoration.savedAt && !restoration.inPart) || (!same->savedAt && !same->inPart);
            same->savedAt = std::nullopt;
            same->inPart = !wholly;
        } else {
            same->savedAt = std::max(*same->savedAt, *restoration.savedAt);
        }
    }
    // One sentence for what was restored and one for what was lost, however many things each names, so that
    // the notice stays short enough to read at its usual size.
    std::vector<const Said*> restored;
    std::vector<const Said*> lost;
    for (const Said& each : said) (each.savedAt ? restored : lost).push_back(&each);
    std::vector<std::string> sentences;
    if (restored.size() == 1) sentences.push_back(sentenceOf(*restored.front(), now));
    if (restored.size() > 1) {
        const auto [earliest, latest] = std::ranges::minmax(
            restored | std::views::transform([](const Said* each) { return *each->savedAt; }));
        const std::string from = clockOf(earliest, now);
        const std::string to = clockOf(latest, now);
        sentences.push_back(
            fmt::format("{} were restored as they were {}.", listOf(restored),
                        from == to ? "at " + to : fmt::format("between {} and {}", from, to)));
    }
    if (lost.size() == 1) sentences.push_back(sentenceOf(*lost.front(), now));
    if (lost.size() > 1) {
        const bool wholly = std::ranges::none_of(lost, &Said::inPart);
        sentences.push_back(
            fmt::format("{} could not be read, and {}.", listOf(lost), wholly ? "begin again" : "are lost"));
    }
    return fmt::format("{}", fmt::join(sentences, " "));
}

}  // namespace taffyton
