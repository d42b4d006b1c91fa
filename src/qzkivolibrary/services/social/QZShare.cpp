/*
 * Turns a share request into one call on whichever route the platform offers. `share` only queues
 * the work on a timer, and `shareNow` later fills in the defaults, translates the message and
 * tries the routes in a fixed order: the Windows Phone bridge, the iOS sheet, the Android popup,
 * then a post through `fb_`. The first route that fits returns, so the alert belongs to the last
 * one alone.
 */
#include "qzkivolibrary/services/social/QZShare.hpp"

#include "engine/Engine.hpp"
#include "qzkivolibrary/core/Assert.hpp"
#include "qzkivolibrary/core/Print.hpp"
#include "qzkivolibrary/core/QZDevices.hpp"
#include "qzkivolibrary/services/social/QZFB.hpp"
#include "qzkivolibrary/services/wpwrappers/WPSystemBridges.hpp"
#include "qzkivolibrary/ui/i18n/QZI18n.hpp"

#include <nlohmann/json.hpp>

#include <array>

namespace qz {
namespace {

std::string_view directoryName(engine::Directory directory) {
    static constexpr std::array kNames{"DocumentsDirectory", "CachesDirectory", "TemporaryDirectory",
                                       "ResourceDirectory"};
    // The enumerator's number is the index, so the names must stay in the order of
    // `engine::Directory`. `at` throws for a value beyond the four names instead of reading past
    // the array.
    return kNames.at(static_cast<std::size_t>(directory));
}

}  // namespace

QZShare::QZShare(engine::Engine& engine, QZFB& fb, const QZI18n& i18n, const Platform& platform,
                 std::shared_ptr<NativeSharePlugin> plugin, QZShareConfig config)
    : engine_(engine),
      fb_(fb),
      i18n_(i18n),
      platform_(platform),
      plugin_(std::move(plugin)),
      config_(std::move(config)) {}

void QZShare::share(ShareRequest request) {
    // Handles that are no longer active are dropped before the new one joins, so the list does not
    // grow with every share made.
    std::erase_if(pending_, [](const engine::Handle& handle) { return !handle.active(); });
    // The closure owns the request, because the caller's copy may be gone by the time the timer
    // runs. A failed check in `shareNow` therefore surfaces from the timer and not from this call.
    pending_.push_back(engine_.timers.after(0, [this, request = std::move(request)] { shareNow(request); }));
}

void QZShare::shareNow(const ShareRequest& asked) {
    ShareRequest request = asked;
    // `try_emplace` keeps a `store_name` that the caller has set. The request is copied first
    // because this adds to its options.
    request.messageOptions.try_emplace("store_name", i18n_.t(fb_.getStoreName()));
    std::optional<std::string> message;
    if (request.message) {
        TranslationOptions options;
        for (const auto& [name, value] : request.messageOptions) options.variables.emplace(name, value);
        message = i18n_.t(*request.message, options);
    }
    // `url` wins over `link`, and the home page serves only when both are absent. An empty text
    // counts as given.
    const std::string link = request.url.value_or(request.link.value_or(config_.homePage));
    const std::string appName = request.appName.value_or(config_.appName);
    check(message || request.image, "[ERROR - QZShare] Configure 'message' or 'image' on 'QZShare params'.");
    check(!request.image || !request.image->filename.empty(),
          "[ERROR - QZShare] Image table must have fields 'filename' and 'baseDir'.");
    // Tags are added after translation, so they are never looked up as part of the key: "Hi" with
    // the tags a and b becomes "Hi #a #b". A share without a message carries no tags.
    if (message) {
        for (const auto& tag : request.hashtags) *message += " #" + tag;
    }

    if (platform_.winphone) {
        wpShare(engine_.runtime, message.value_or(""), link, request.image);
        return;
    }
    if (plugin_ && platform_.ios && platform_.majorVersion >= 7) {
        plugin_->showActivitySheet(request.image, message.value_or(""), link);
        return;
    }
    // The popup takes a list, which holds one image or none. Its answer is ignored, so this route
    // shows no alert.
    if (plugin_ && platform_.android) {
        std::vector<ShareImage> images;
        if (request.image) images.push_back(*request.image);
        plugin_->showSocialPopup(request.serviceName, message.value_or(""), link, images, {},
                                 [](std::string_view) {});
        return;
    }
    // A failure can arrive in two ways: flagged by the plugin in `isError`, or set as `error` by a
    // reader of the answer.
    const auto tell = [this](const SocialEvent& event) {
        const bool failed = event.isError || event.error != nullptr;
        alert_ = engine_.alerts.show(
            {.title = "Facebook Share",
             .message = failed ? "Error sharing on Facebook" : "Facebook shared sucessfully.",
             .buttons = {"Ok"}});
    };
    // An image takes precedence over a caption. Request parameters are plain text, so the file
    // name and the directory name travel together as one JSON record.
    if (request.image) {
        fb_.postPhotoToUserAlbum(
            {.requestParams = {{"source", encodeJson({{"filename", request.image->filename},
                                                      {"baseDir", directoryName(request.image->baseDir)}})}},
             .callback = tell});
    } else if (request.caption) {
        fb_.postToWall({.requestParams = {.name = appName,
                                          .caption = request.caption,
                                          .description = message.value_or(""),
                                          .other = {{"link", link}}},
                        .callback = tell});
    } else {
        print("Error :: QZShare :: postToWall is missing field 'caption'");
    }
}

}  // namespace qz
