/*
 * Keeps a table of achievements in memory, mirrors it to the settings file, and passes unlocks and
 * scores to the game network chosen once at construction. A successful sign-in leads through
 * onSignIn to syncAchievements, which runs each unlocked entry through unlockAchievement again. A
 * report's answer then marks the entry as sent. Answers that touch this object are wrapped by
 * guarded().
 */
#include "qzkivolibrary/services/gamenetwork/QZGameNetwork.hpp"

#include <nlohmann/json.hpp>
#include <stdexcept>
#include <utility>

#include "engine/Engine.hpp"
#include "qzkivolibrary/core/ConfigQZ.hpp"
#include "qzkivolibrary/core/CoreContext.hpp"
#include "qzkivolibrary/core/Json.hpp"
#include "qzkivolibrary/core/Print.hpp"
#include "qzkivolibrary/core/QZConfigSelectorByStore.hpp"
#include "qzkivolibrary/storage/QZSettingsFile.hpp"

namespace qz {
namespace {

using Stored = std::map<std::string, StoredAchievement, std::less<>>;

// A missing flag reads as false and a missing identifier as empty, so partial records still load.
// The field names must match those in encode().
Stored decode(const Json& table) {
    Stored stored;
    for (const auto& [id, record] : asRecord(table).items()) {
        stored[id] = {
            .ids = {optionalField<std::string>(record, "gamecenterID"),
                    optionalField<std::string>(record, "gpgsID")},
            .unlocked = fieldOr<bool>(record, "unlocked", false),
            .sent = fieldOr<bool>(record, "sent", false),
            .showBanner = fieldOr<bool>(record, "showBanner", false),
        };
    }
    return stored;
}

Json encode(const Stored& stored) {
    Json table = Json::object();
    for (const auto& [id, achievement] : stored) {
        // The chained assignment yields a reference to the element inside the table, so the
        // identifiers added below land in the stored record and not in a copy.
        Json& record = table[id] = {{"unlocked", achievement.unlocked},
                                    {"sent", achievement.sent},
                                    {"showBanner", achievement.showBanner}};
        // An absent identifier is left out altogether, which decode() turns back into an empty
        // optional.
        if (achievement.ids.gamecenterID) record["gamecenterID"] = *achievement.ids.gamecenterID;
        if (achievement.ids.gpgsID) record["gpgsID"] = *achievement.ids.gpgsID;
    }
    return table;
}

// Returns a reference into `ids`, so the result must not outlive that argument.
const std::optional<std::string>& identifierOn(GameNetworkProvider network,
                                               const GameNetworkAchievement& ids) {
    return network == GameNetworkProvider::GameCenter ? ids.gamecenterID : ids.gpgsID;
}

}  // namespace

QZGameNetwork::QZGameNetwork(const CoreContext& core, QZSettingsFile& settings, GameNetworkConfig config)
    : core_(core), settings_(settings), config_(std::move(config)) {
    // Returning before the lookup leaves plugin_ null, which is what inert() tests, so the other
    // operations stay off as well.
    if (core_.platform.simulator) return;
    plugin_ = core_.engine.plugins.find<GameNetworkPlugin>();
    if (inert()) return;

    stored_ = settings_.readAs(kAchievementsKey, decode).value_or(Stored{});
    // Stored identifiers win and the configuration only fills gaps: a stored gpgsID "a" stays "a"
    // when the configuration says "b". Entries that are stored but no longer configured are kept.
    for (const auto& [id, ids] : config_.achievements) {
        StoredAchievement& record = stored_[id];
        if (!record.ids.gamecenterID) record.ids.gamecenterID = ids.gamecenterID;
        if (!record.ids.gpgsID) record.ids.gpgsID = ids.gpgsID;
    }
    write();

    // An unknown store is treated like Amazon and falls to the default case. network_ then stays
    // empty: unlocks are still recorded, but no achievement or score is sent.
    switch (core_.store.getCurrentStore().value_or(Store::Amazon)) {
        case Store::Apple:
            network_ = GameNetworkProvider::GameCenter;
            // Here the answer to init itself counts as the sign-in result. network_ is set first
            // because the sync that follows a sign-in needs it.
            plugin_->init(*network_, guarded([this](const GameNetworkResult& result) { onSignIn(result); }));
            break;
        case Store::Google:
            network_ = GameNetworkProvider::Google;
            // For Google, init does not count as a sign-in, so a login is requested next, whatever
            // init answered.
            plugin_->init(*network_, guarded([this](const GameNetworkResult& /*result*/) { login(); }));
            break;
        default: break;
    }
}

void QZGameNetwork::login(Callback callback) {
    if (inert()) return;
    plugin_->request(GameNetworkLogin{.userInitiated = true},
                     guarded([this, callback = std::move(callback)](const GameNetworkResult& result) {
                         // The sync runs before the caller's callback, so pending reports have
                         // already been requested when the callback is heard.
                         onSignIn(result);
                         if (callback) callback(result);
                     }));
}

void QZGameNetwork::logout(Callback callback) {
    if (inert()) return;
    // No listener is passed, so the callback below comes from a timer and says nothing about how
    // the logout went.
    plugin_->request(GameNetworkLogout{}, {});
    if (!callback) return;
    // Drops the timers that test false, so that they do not pile up over repeated logouts.
    std::erase_if(timers_, [](const engine::Timer& timer) { return !timer; });
    timers_.push_back(core_.engine.timers.after(1, [callback = std::move(callback)] { callback({}); }));
}

bool QZGameNetwork::isConnected() const {
    return !inert() && plugin_->isConnected();
}

// Records the unlock first and reports it second. An unknown id is ignored, and extraCallback runs
// only when a report was requested and answered.
void QZGameNetwork::unlockAchievement(std::string_view id, std::function<void()> extraCallback,
                                      bool showBanner) {
    if (inert()) return;
    const auto found = stored_.find(id);
    if (found == stored_.end()) return;
    StoredAchievement& record = found->second;
    record.showBanner = showBanner;
    if (!record.unlocked) {
        // Saved before the request goes out, so an unlock whose answer never comes is still there
        // for the next sign-in.
        record.unlocked = true;
        write();
    }
    // A confirmed achievement is not reported twice. Without a network, or without an identifier
    // on it, the entry stays unsent.
    if (!record.sent && network_) {
        if (const auto& identifier = identifierOn(*network_, record.ids)) {
            // The id is copied into a string because the view may be gone by the time the answer
            // arrives; the record is then looked up afresh by that key.
            plugin_->request(GameNetworkUnlockAchievement{*identifier, 100, showBanner},
                             guarded([this, key = std::string(id), extraCallback = std::move(extraCallback)](
                                         const GameNetworkResult& result) {
                                 // A failed report is sent again at the next sign-in.
                                 if (const auto answered = stored_.find(key);
                                     answered != stored_.end() && !result.failed()) {
                                     answered->second.sent = true;
                                     write();
                                 }
                                 // Runs after a failed answer too, and is not told which it was.
                                 if (extraCallback) extraCallback();
                             }));
        }
    }
    // Also saves a changed banner choice when the achievement was already unlocked, a case that
    // skips the write above.
    write();
}

std::optional<bool> QZGameNetwork::isAchievementUnlocked(std::string_view id) const {
    // When inert, the constructor returned before filling stored_, so even a configured id gives
    // an empty result.
    const auto found = stored_.find(id);
    if (found == stored_.end()) return std::nullopt;
    return found->second.unlocked;
}

void QZGameNetwork::resetAchievements() {
    if (inert() || network_ != GameNetworkProvider::GameCenter) return;
    // The sent marks go at once, but the unlocked marks only after the network confirms. If it
    // fails, the achievements remain unlocked and unsent, so the next sign-in reports them again.
    for (auto& [id, record] : stored_) record.sent = false;
    write();
    plugin_->request(GameNetworkResetAchievements{}, guarded([this](const GameNetworkResult& result) {
                         if (result.failed()) return;
                         for (auto& [id, record] : stored_) record.unlocked = false;
                         write();
                     }));
}

void QZGameNetwork::showAchievements() {
    if (inert()) return;
    plugin_->show(GameNetworkAchievementsScreen{});
}

// The order of checks matters: when inert, even an unknown board passes silently, and a missing
// score returns before the board is looked at. No listener is given, so a failed score is not sent
// again.
void QZGameNetwork::postHighScore(std::string_view boardID, std::optional<double> score) {
    if (inert()) return;
    if (!score) {
        printLine("WARNING : QZGameNetwork : trying to post nil score to Game Center");
        return;
    }
    if (boardID.empty())
        throw std::logic_error("ERROR : QZGameNetwork : postHighScore - boardID cannot be nil");
    const auto board = config_.leaderboards.find(boardID);
    if (board == config_.leaderboards.end()) {
        throw std::logic_error(
            "ERROR : QZGameNetwork : postHighScore - No leaderboard was found with boardID " +
            std::string(boardID));
    }
    if (network_ == GameNetworkProvider::GameCenter && board->second.gamecenterID) {
        plugin_->request(GameNetworkSetHighScore{*board->second.gamecenterID, *score}, {});
    } else if (network_ == GameNetworkProvider::Google && board->second.gpgsID) {
        // Only this branch scales: with a multiplier of 100, a score of 12.5 goes out as 1250 here
        // and as 12.5 to Game Center.
        plugin_->request(GameNetworkSetHighScore{*board->second.gpgsID, *score * board->second.multiplier},
                         {});
    }
}

void QZGameNetwork::showLeaderboard(std::string_view boardID) {
    if (inert()) return;
    GameNetworkLeaderboardsScreen screen;
    const auto board = config_.leaderboards.find(boardID);
    // An unknown board does not throw here, unlike in postHighScore; it opens the plain screen, as
    // does any board outside Game Center.
    if (network_ == GameNetworkProvider::GameCenter && board != config_.leaderboards.end() &&
        board->second.gamecenterID) {
        screen = {board->second.gamecenterID, "Week"};
    }
    plugin_->show(screen);
}

void QZGameNetwork::onSignIn(const GameNetworkResult& result) {
    if (!result.failed()) syncAchievements();
}

void QZGameNetwork::syncAchievements() {
    // Collects the entries first, so the loop does not walk stored_ while unlockAchievement
    // changes its records. Passing the stored banner choice back keeps it unchanged, and entries
    // already sent are filtered out there.
    std::vector<std::pair<std::string, bool>> unlocked;
    for (const auto& [id, record] : stored_) {
        if (record.unlocked) unlocked.emplace_back(id, record.showBanner);
    }
    for (const auto& [id, showBanner] : unlocked) unlockAchievement(id, {}, showBanner);
}

void QZGameNetwork::write() {
    settings_.write(kAchievementsKey, encode(stored_));
}

// The listener holds only a weak reference to alive_, which dies with this object. An answer
// arriving later finds lock() empty and never touches the captured `this`.
GameNetworkPlugin::Listener QZGameNetwork::guarded(std::function<void(const GameNetworkResult&)> listener) {
    return [alive = std::weak_ptr<bool>(alive_),
            listener = std::move(listener)](const GameNetworkResult& result) {
        if (alive.lock()) listener(result);
    };
}

}  // namespace qz
