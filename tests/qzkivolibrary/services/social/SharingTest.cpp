#include <nlohmann/json.hpp>

#include "SocialFixture.hpp"
#include "engine/display/Shapes.hpp"
#include "qzkivolibrary/services/social/QZGooglePlus.hpp"
#include "qzkivolibrary/services/social/QZShare.hpp"
#include "qzkivolibrary/services/social/QZTwitter.hpp"

namespace qz::test {
namespace {

using namespace testing;

class RecordingShare final : public NativeSharePlugin {
public:
    void showActivitySheet(const std::optional<ShareImage>& image, std::string_view message,
                           std::string_view url) override {
        shown.push_back(fmt::format("sheet {}|{}|{}", image ? image->filename : "", message, url));
    }
    void showSocialPopup(std::string_view service, std::string_view message, std::string_view url,
                         const std::vector<ShareImage>& images, const std::vector<std::string>& hashtags,
                         PopupCallback onDone) override {
        shown.push_back(fmt::format("popup {}|{}|{}|{} images|{}", service, message, url, images.size(),
                                    fmt::join(hashtags, ",")));
        done = std::move(onDone);
    }

    std::vector<std::string> shown;
    PopupCallback done;
};

struct SharingTest : SocialFixture {
    QZTwitter twitter() {
        return {engine().urls,
                library().analytics,
                library().platform,
                sharePlugin,
                {.webBase = "https://short.test"}};
    }
    QZShare& sharing() {
        if (!share_) {
            share_ = std::make_unique<QZShare>(
                engine(), fb(), library().i18n, library().platform, sharePlugin,
                QZShareConfig{.homePage = "https://maker.test", .appName = "Taffyton"});
        }
        return *share_;
    }
    void openAddresses() {
        engine().urls.setHandler([this](const std::string& url) { return opened.push_back(url), true; });
    }

    std::shared_ptr<RecordingShare> sharePlugin = std::make_shared<RecordingShare>();
    std::unique_ptr<QZShare> share_;
    std::vector<std::string> opened;
};

TEST_F(SharingTest, TweetsThroughTheWebIntentPageAwayFromIos) {
    openAddresses();
    std::vector<TweetResult> results;
    const auto record = [&](const TweetResult& result) { results.push_back(result); };
    twitter().tweet({.message = "Two words", .callback = record});
    twitter().tweet({.callback = record});
    twitter().tweet({.message = "a&b", .url = "https://x.test/?q=1", .hashtags = {"candy", "park"}});
    EXPECT_THAT(
        opened,
        ElementsAre("https://short.test/intent/tweet?text=Two%20words", "https://short.test/intent/tweet",
                    "https://short.test/intent/tweet?text=a%26b&url=https%3A%2F%2Fx.test%2F%3Fq%3D1&"
                    "hashtags=candy,park"));
    ASSERT_THAT(results, SizeIs(2));
    EXPECT_FALSE(results[0].traceable);
    EXPECT_FALSE(twitter().canTraceTweet());
}

TEST_F(SharingTest, LearnsOnIosWhetherTheTweetWasSent) {
    device = *engine::DeviceInfo::preset("iphone");
    std::vector<TweetResult> results;
    twitter().tweet({.message = "Hi", .hashtags = {"a"}, .callback = [&](const TweetResult& r) {
                         results.push_back(r);
                     }});
    EXPECT_THAT(sharePlugin->shown, ElementsAre("popup twitter|Hi||0 images|a"));
    sharePlugin->done("cancelled");
    ASSERT_THAT(results, SizeIs(1));
    EXPECT_TRUE(results[0].traceable);
    EXPECT_TRUE(results[0].isError);
}

TEST_F(SharingTest, HandsAndroidsPopupTheTranslatedMessageWithItsHashtags) {
    device = *engine::DeviceInfo::preset("android");
    sharing().share({.message = "My park in %{store_name}", .hashtags = {"candy", "park"}});
    EXPECT_THAT(sharePlugin->shown, IsEmpty());
    step();
    EXPECT_THAT(
        sharePlugin->shown,
        ElementsAre("popup |My park in QZFB Store Default #candy #park|https://maker.test|0 images|"));
}

TEST_F(SharingTest, PostsOnTheSocialNetworkElsewhereAndTellsTheOutcome) {
    sharing().share({.message = "My park in %{store_name}", .caption = "Look"});
    step();
    ASSERT_EQ(plugin->calls.back().kind, "login");
    plugin->answerSession(SessionPhase::Login);
    ASSERT_EQ(plugin->calls.back().target, "feed");
    EXPECT_EQ(plugin->calls.back().params.at("link"), "https://maker.test");
    plugin->answerDialog("", true);
    ASSERT_NE(engine().alerts.current(), nullptr);
    EXPECT_EQ(engine().alerts.current()->message, "Error sharing on Facebook");
    EXPECT_THAT(takeErrors(), ElementsAre(HasSubstr("FB-Error")));

    sharing().share({.message = "My park in %{store_name}"});
    EXPECT_EQ(printedBy([&] { step(); }), "Error :: QZShare :: postToWall is missing field 'caption'\n");
    sharing().share({});
    step();
    EXPECT_THAT(takeErrors(), ElementsAre(HasSubstr("[ERROR - QZShare] Configure 'message' or 'image'")));
}

TEST_F(SharingTest, ShowsTheTestRectangleOnlyWhereThePlusOneButtonBelongs) {
    QZGooglePlus inert(engine(), library().config.configQZ, library().platform, library().store,
                       library().nativeInfo);
    EXPECT_FALSE(inert.isVisible());
    EXPECT_EQ(inert.newPlusOneButton(10, 10), std::nullopt);

    restart();
    config.store.google = true;
    QZGooglePlus plusOne(engine(), library().config.configQZ, library().platform, library().store,
                         library().nativeInfo);
    EXPECT_TRUE(plusOne.isVisible());
    const auto& stage = engine().display.stage();
    const std::size_t before = stage.children().size();
    plusOne.newPlusOneButton(100, 50, QZGooglePlus::ButtonSizeSmall, QZGooglePlus::AnnotationTypeBubble, 1,
                             1);
    plusOne.newPlusOneButton(100, 50, QZGooglePlus::ButtonSizeSmall, QZGooglePlus::AnnotationTypeBubble, 1,
                             1);
    ASSERT_EQ(stage.children().size(), before + 1);
    const auto& rectangle = *stage.children().back();
    const engine::Vec2 scale = library().nativeInfo.calculateKivoToNativeScale();
    EXPECT_DOUBLE_EQ(rectangle.contentBounds().width(), 70 * scale.x);
    EXPECT_DOUBLE_EQ(rectangle.contentBounds().xMax, 100);
    EXPECT_DOUBLE_EQ(rectangle.contentBounds().yMax, 50);
    plusOne.removePlusOneButton();
    EXPECT_EQ(stage.children().size(), before);
}

}  // namespace
}  // namespace qz::test
