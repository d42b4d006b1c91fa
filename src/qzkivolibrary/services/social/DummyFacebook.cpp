/*
 * Stands in for a social network with fixed users and canned records. Logins, requests and dialogs
 * end in an event that comes to the listener through a timer, not from inside the call. The
 * current user is a number that is also written to the settings, so a later login can skip the
 * question of who to be. The choice between this plugin and the platform's is made at the end.
 */
#include "qzkivolibrary/services/social/DummyFacebook.hpp"

#include "engine/Engine.hpp"
#include "qzkivolibrary/core/CoreContext.hpp"
#include "qzkivolibrary/core/Print.hpp"
#include "qzkivolibrary/services/wpwrappers/WPSystemBridges.hpp"
#include "qzkivolibrary/storage/QZSettingsFile.hpp"

#include <nlohmann/json.hpp>

#include <array>

namespace qz {
namespace {

struct FakeUser {
    std::string_view id;
    std::string_view name;
    std::string_view firstName;
    int score;
};

constexpr std::array<FakeUser, 3> kUsers{{
    {"fake-1111111111", "Fake Facebook User #1", "Fake #1", 2},
    {"fake-2222222222", "Fake Facebook User #2", "Fake #2", 2},
    {"fake-3333333333", "Fake Facebook User #3", "Fake #3", 3},
}};

Json userRecord(const FakeUser& user) {
    return {{"id", user.id},
            {"name", user.name},
            {"first_name", user.firstName},
            {"last_name", "Friend"},
            {"score", {{"data", Json::array({{{"score", user.score}}})}}}};
}

Json friendWithoutApp() {
    return {{"id", "fake-88123123123"},
            {"name", "Without App Friend #1"},
            {"first_name", "Fake #1"},
            {"last_name", "Friend"}};
}

SocialEvent session(SessionPhase phase, SocialCall call) {
    return {.type = SocialEventType::Session, .phase = phase, .call = call};
}

// For a request, a success carries encoded JSON as its response, and an error carries a plain
// message that must not be parsed.
SocialEvent answerOf(SocialEventType type, SocialCall call, std::string response, bool isError = false) {
    return {.type = type, .isError = isError, .response = std::move(response), .call = call};
}

}  // namespace

DummyFacebook::DummyFacebook(engine::Engine& engine, QZSettingsFile& settings)
    : engine_(engine), settings_(settings) {}

DummyFacebook::~DummyFacebook() = default;

void DummyFacebook::answer(SocialEvent event) {
    // Several answers can be waiting at once. Each has its own id, so a new one does not replace
    // the handle of another, and the closure can find its own entry.
    const int id = nextPending_++;
    const double delay = engine_.random.integer(100, 150);
    pending_[id] = engine_.timers.after(delay, [this, id, event = std::move(event)] {
        // Erasing the timer ends this closure and its capture.
        const SocialEvent sent = event;  // NOLINT(performance-unnecessary-copy-initialization)
        pending_.erase(id);
        if (listener_) listener_(sent);
    });
}

void DummyFacebook::logInAs(int user, SocialCall call) {
    // The user is set at once, so accessToken already answers before the login event arrives.
    user_ = user;
    answer(session(SessionPhase::Login, call));
}

void DummyFacebook::login(SocialCall call, std::string_view /*appId*/,
                          const std::vector<std::string>& /*permissions*/) {
    if (user_) {
        answer(session(SessionPhase::Login, call));
        return;
    }
    // A stored number outside 1 to 3 matches no fake user and is passed over, so the player is
    // asked instead.
    if (const auto stored = settings_.read<int>(kCurrentUserKey); stored && *stored >= 1 && *stored <= 3) {
        logInAs(*stored, call);
        return;
    }
    // Abort takes index 0, which makes the other button indices equal to the user numbers: button
    // 2 is user 2, found at kUsers[1].
    std::vector<std::string> buttons{"Abort"};
    for (const FakeUser& user : kUsers) buttons.emplace_back(user.name);
    // The feed dialog keeps its handle in the same member, so a new alert of either kind replaces
    // the handle of the one before.
    alert_ = engine_.alerts.show(
        {.title = "DummyFacebook", .message = "Who do you wish to login as?", .buttons = buttons},
        [this, call](std::optional<std::size_t> button) {
            // An alert that ends without a button gives no index and counts as Abort.
            if (button && *button >= 1 && *button <= kUsers.size()) {
                const int user = static_cast<int>(*button);
                settings_.write(kCurrentUserKey, user);
                logInAs(user, call);
            } else {
                settings_.remove(kCurrentUserKey);
                answer(session(SessionPhase::LoginCancelled, call));
            }
        });
}

void DummyFacebook::logout(SocialCall call) {
    user_.reset();
    // Were the stored number left behind, the next login would pick the same user again without
    // asking.
    settings_.remove(kCurrentUserKey);
    answer(session(SessionPhase::Logout, call));
}

// The path alone selects the answer; method and parameters are ignored. "me" has to match as a
// whole, while the other paths are searched for a known part, so prefixes and query strings do no
// harm.
void DummyFacebook::request(SocialCall call, std::string_view path, std::string_view /*method*/,
                            const SocialParams& /*params*/) {
    if (path == "me") {
        if (const auto user = rawCurrentUserInfo()) {
            answer(answerOf(SocialEventType::Request, call, encodeJson(*user)));
        } else {
            answer(answerOf(SocialEventType::Request, call, "Not logged, or not self + dummyqzfb", true));
        }
        return;
    }
    if (path.find("me/friends") != std::string_view::npos) {
        Json data = Json::array();
        for (std::size_t index = 0; index < kUsers.size(); ++index) {
            // Users count from 1 and the index from 0. With user 2 logged in the list holds users
            // 1 and 3, and with nobody logged in it holds all three.
            if (!user_ || static_cast<int>(index) + 1 != *user_) data.push_back(userRecord(kUsers[index]));
        }
        answer(answerOf(SocialEventType::Request, call, encodeJson({{"data", data}})));
        return;
    }
    if (path.find("me/invitable_friends") != std::string_view::npos) {
        answer(answerOf(SocialEventType::Request, call,
                        encodeJson({{"data", Json::array({friendWithoutApp()})}})));
        return;
    }
    // Something must stand before the slash: "fake-1111111111/apprequests" gets an empty list,
    // while a bare "/apprequests" goes on to the unsupported answer.
    if (const auto at = path.find("/apprequests"); at != std::string_view::npos && at > 0) {
        answer(answerOf(SocialEventType::Request, call, encodeJson({{"data", Json::array()}})));
        return;
    }
    printLine("DummyFacebook request doesn't know how to handle this path: " + std::string(path));
    answer(answerOf(SocialEventType::Request, call, "unsupported operation", true));
}

void DummyFacebook::showDialog(SocialCall call, std::string_view action, const SocialParams& params) {
    if (action != "feed") {
        printLine("DummyFacebook showDialog doesn't know how to handle this action:" + std::string(action));
        answer(answerOf(SocialEventType::Dialog, call, "unsupported operation", true));
        return;
    }
    // The fallback is used only for a missing parameter; one that is present but empty stays
    // empty.
    const auto field = [&](std::string_view name, std::string_view fallback) {
        const auto found = params.find(name);
        return found == params.end() ? std::string(fallback) : found->second;
    };
    alert_ = engine_.alerts.show({.title = field("caption", "DummyQZFB"),
                                  .message = field("description", ""),
                                  .buttons = {"Share!", "No"}},
                                 [this, call](std::optional<std::size_t> button) {
                                     // Button 0 is "Share!". Both "No" and an alert closed without
                                     // a button compare unequal to it, and are reported as an
                                     // error.
                                     const bool shared = button == 0U;
                                     answer(answerOf(SocialEventType::Dialog, call, "", !shared));
                                 });
}

std::optional<SocialAccessToken> DummyFacebook::accessToken() const {
    if (!user_) return std::nullopt;
    // The token is just the user's number as text, "2" for the second user.
    return SocialAccessToken{.token = std::to_string(*user_),
                             .permissions = {"public_profile", "user_friends", "publish_actions"}};
}

std::shared_ptr<const Json> DummyFacebook::rawCurrentUserInfo() const {
    if (!user_) return nullptr;
    // Relies on user_ lying between 1 and 3, which both paths to logInAs check before they set it.
    return std::make_shared<const Json>(userRecord(kUsers[static_cast<std::size_t>(*user_ - 1)]));
}

// The simulator gets the fake even when a platform plugin is registered. A registered plugin comes
// before the Windows Phone wrapper, and on another platform without one the result is null.
std::shared_ptr<SocialPlugin> chooseSocialPlugin(const CoreContext& core, QZSettingsFile& settings) {
    if (core.platform.simulator) return std::make_shared<DummyFacebook>(core.engine, settings);
    auto plugin = core.engine.plugins.find<SocialPlugin>();
    if (!plugin && core.platform.winphone) plugin = std::make_shared<WPFacebookWrapper>(core.engine.runtime);
    return plugin;
}

}  // namespace qz
