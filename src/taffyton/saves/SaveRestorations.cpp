#include "taffyton/saves/SaveRestorations.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <ctime>
#include <map>
#include <optional>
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
};

Holding holdingOf(std::string_view fileName) {
    static const std::map<std::string_view, Holding, std::less<>> kHoldings{
        {"savedbuildings.json", {"Your park"}},
        {"QZCreditsFile.json", {"Your coins, gems and levels", true}},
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

std::string whenOf(double savedAt, double now) {
    static constexpr std::array<std::string_view, 12> kMonths{
        "January", "February", "March",     "April",   "May",      "June",
        "July",    "August",   "September", "October", "November", "December"};
    const std::tm saved = localTime(savedAt);
    const std::tm today = localTime(now);
    std::string when = fmt::format("at {:02}:{:02}", saved.tm_hour, saved.tm_min);
    if (saved.tm_year != today.tm_year || saved.tm_yday != today.tm_yday) {
        when += fmt::format(" on {} {}", saved.tm_mday, kMonths.at(static_cast<std::size_t>(saved.tm_mon)));
    }
    return when;
}

}  // namespace

SaveRestorations::SaveRestorations(qz::TableStore& files, qz::TableStore& rows, qz::QZTimer& timer, Tell tell)
    : timer_(timer), tell_(std::move(tell)) {
    for (qz::TableStore* store : {&files, &rows}) {
        for (const qz::Restoration& restoration : store->restorations()) add(restoration);
        registrations_.push_back(
            store->restored.listen([this](const qz::Restoration& restoration) { add(restoration); }));
    }
}

void SaveRestorations::tellFrom(double delay) {
    telling_ = true;
    tellSoon(delay);
}

void SaveRestorations::add(const qz::Restoration& restoration) {
    untold_.push_back(restoration);
    if (telling_ && !pending_) tellSoon(0);
}

void SaveRestorations::tellSoon(double delay) {
    pending_ = timer_.start(delay, [this] {
        if (!untold_.empty()) tell_(std::exchange(untold_, {}));
    });
}

std::string describeRestorations(const std::vector<qz::Restoration>& restorations, double now) {
    // One sentence for each thing that the player knows, said for the latest time that it was restored to.
    // What could not be restored is what the player must hear: a loss outweighs a restoration, and a loss
    // of the whole outweighs one of a part.
    struct Said {
        Holding holding;
        std::optional<double> savedAt;
        bool inPart = false;
    };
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
    std::string text;
    for (const auto& [holding, savedAt, inPart] : said) {
        if (!text.empty()) text += " ";
        if (savedAt) {
            text += fmt::format("{} {} restored as {} {}.", holding.what, holding.plural ? "were" : "was",
                                holding.plural ? "they were" : "it was", whenOf(*savedAt, now));
        } else if (inPart) {
            std::string what(holding.what);
            what.front() = static_cast<char>(std::tolower(static_cast<unsigned char>(what.front())));
            text += fmt::format("Part of {} could not be read, and is lost.", what);
        } else {
            text += fmt::format("{} could not be read, and {} again from the start.", holding.what,
                                holding.plural ? "begin" : "begins");
        }
    }
    return text;
}

}  // namespace taffyton
