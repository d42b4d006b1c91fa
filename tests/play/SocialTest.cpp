/*
 * Walks one session through the social service: log in, fetch the friends, post to the wall, then
 * send a request that is refused. Replies arrive through callbacks that fill local vectors, and
 * the test waits for an alert or a reply before it goes on. The order matters, as the later calls
 * rely on the login.
 */
#include "engine/native/DeviceInfo.hpp"
#include "qzkivolibrary/services/social/QZFB.hpp"
#include "support/ParkFixture.hpp"
#include "taffyton/Game.hpp"

namespace taffyton {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::SizeIs;

/// The simulator build, where the social flow plays against the development plugin's fake users.
class Social : public test::ParkFixture {
protected:
    // Set in the constructor, before park() starts the game with these options.
    Social() { options.device = *engine::DeviceInfo::preset("simulator"); }

    qz::QZFB& fb() { return game().library.fb; }

    void answerAlert(std::string_view button) {
        // The alert may come some frames after the call, so this waits up to 3 seconds for its
        // button. On a timeout the helper returns without tapping, and the test runs on.
        ASSERT_TRUE(driver().waitUntil([&] { return driver().state().button(button) != nullptr; }, 3000))
            << "no button " << button;
        driver().tapButton(button);
    }
};

TEST_F(Social, LogsInFetchesFriendsPostsAndSendsAnAppRequest) {
    park();
    // Captured by reference, so it has to outlive the callback.
    std::vector<qz::SocialEvent> logins;
    fb().login({.callback = [&](const qz::SocialEvent& event) { logins.push_back(event); }});
    ASSERT_TRUE(driver().waitUntil([this] { return driver().state().alert.has_value(); }, 3000))
        << "no one was asked for";
    EXPECT_EQ(driver().state().alert->message, "Who do you wish to login as?");
    answerAlert("Fake Facebook User #3");
    ASSERT_TRUE(driver().waitUntil([&] { return !logins.empty(); }, 1000));
    EXPECT_EQ(logins[0].phase, qz::SessionPhase::Login);

    std::vector<std::string> friends;
    fb().getUserFriends({.callback = [&](const qz::SocialAnswer& answer) {
        for (const auto& entry : *answer.value) friends.push_back(entry["name"]);
    }});
    ASSERT_TRUE(driver().waitUntil([&] { return !friends.empty(); }, 1000));
    // The login was as user 3, so the friends are the other two.
    EXPECT_THAT(friends, ElementsAre("Fake Facebook User #1", "Fake Facebook User #2"));

    std::vector<qz::SocialEvent> posts;
    fb().postToWall(
        {.requestParams = {.name = "Taffyton", .caption = "My park", .description = "Come and ride!"},
         .callback = [&](const qz::SocialEvent& event) { posts.push_back(event); }});
    ASSERT_TRUE(driver().waitUntil([this] { return driver().state().alert.has_value(); }, 3000))
        << "the post was not shown";
    EXPECT_EQ(driver().state().alert->title, "My park");
    answerAlert("Share!");
    ASSERT_TRUE(driver().waitUntil([&] { return !posts.empty(); }, 1000));
    EXPECT_FALSE(posts[0].isError);

    // The development plugin serves no app requests, and says so.
    std::vector<bool> sent;
    // A null value marks the failed request and is recorded as false.
    fb().showRequestDialog({{"message", "Come to my park"}},
                           [&](const qz::SocialAnswer& answer) { sent.push_back(answer.value != nullptr); });
    ASSERT_TRUE(driver().waitUntil([&] { return !sent.empty(); }, 1000));
    EXPECT_THAT(sent, ElementsAre(false));
    // The refusal is also logged as one error, which is collected here.
    EXPECT_THAT(takeErrors(), ElementsAre(HasSubstr("unsupported operation")));
    EXPECT_FALSE(driver().state().alert);
}

}  // namespace
}  // namespace taffyton
