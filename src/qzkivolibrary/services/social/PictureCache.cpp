/*
 * Fetches user pictures and remembers picture records by user and kind, and downloaded files by
 * URL. The URL inside a record leads to fetchFile, which answers from its cache or downloads into
 * the temporary directory. Free functions build the record keys and request paths and shield the
 * cache's callers from throwing callbacks. The walk at the end asks for the pictures of a list of
 * users one after another and delivers them together.
 */
#include "qzkivolibrary/services/social/PictureCache.hpp"

#include "engine/io/FileSystem.hpp"
#include "engine/net/Digests.hpp"
#include "engine/net/Http.hpp"
#include "qzkivolibrary/core/Print.hpp"
#include "qzkivolibrary/core/Url.hpp"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <exception>
#include <utility>

namespace qz {
namespace {

std::string lastPathSegment(std::string_view url) {
    // After a scheme the host is cut off as well, so that a URL without a path gives an empty name
    // and not the host's.
    if (const auto scheme = url.find("://"); scheme != std::string_view::npos) {
        url.remove_prefix(scheme + 3);
        const auto path = url.find('/');
        url = path == std::string_view::npos ? std::string_view{} : url.substr(path);
    }
    // Query and fragment go before the search for the last slash, as they may hold slashes of
    // their own: "a/b.jpg?x=c/d" gives "b.jpg".
    url = url.substr(0, url.find_first_of("?#"));
    const auto slash = url.rfind('/');
    return std::string(slash == std::string_view::npos ? url : url.substr(slash + 1));
}

// Accepts only names that can serve as a file name unchanged. Slashes are not among the allowed
// characters, and the ban on a leading dot rules out "." and "..".
bool isPlainFileName(std::string_view name) {
    return !name.empty() && name.size() <= 128 && !name.starts_with('.') &&
           std::ranges::all_of(name, [](char c) {
               return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                      c == '.' || c == '_' || c == '-';
           });
}

}  // namespace

PictureCache::PictureCache(engine::FileSystem& files, engine::Http& http)
    : files_(files), http_(http), records_(std::make_unique<Json>(Json::object())) {}

PictureCache::~PictureCache() = default;

// Null when the user or the kind is unknown. The result refers to the kept records, so it should
// not be held across a call that changes or drops them.
const Json* PictureCache::record(const std::string& user, const std::string& kind) const {
    const Json* forUser = findField(*records_, user);
    return forUser == nullptr ? nullptr : findField(*forUser, kind);
}

void PictureCache::keepRecord(const std::string& user, const std::string& kind, const Json& record) {
    (*records_)[user][kind] = record;
}

void PictureCache::dropRecord(const std::string& user, const std::string& kind) {
    if (const auto forUser = records_->find(user); forUser != records_->end()) forUser->erase(kind);
}

void PictureCache::dropUser(const std::string& user) {
    records_->erase(user);
}

std::string PictureCache::fileNameFor(const std::string& url) {
    std::string name = lastPathSegment(url);
    if (!isPlainFileName(name)) return engine::sha256Hex(url);
    // The first URL to use a name claims it. If "a/p.jpg" holds "p.jpg", then "b/p.jpg" is saved
    // under the hash of its whole URL, so neither overwrites the other. Invalidating a file leaves
    // the claim, so the same URL gets the same name again.
    const auto [holder, isNew] = urlsByName_.try_emplace(name, url);
    return isNew || holder->second == url ? name : engine::sha256Hex(url);
}

void PictureCache::fetchFile(const std::string& url, bool invalidate, const FileCallback& callback) {
    if (invalidate) filesByUrl_.erase(url);
    if (const auto cached = filesByUrl_.find(url); cached != filesByUrl_.end()) {
        // The entry alone is not enough, since a temporary file can disappear. In that case the
        // download below runs again and replaces the entry. A hit calls back before fetchFile
        // returns.
        if (files_.exists(cached->second.filename, cached->second.directory)) {
            callback(cached->second);
            return;
        }
    }
    const std::string name = fileNameFor(url);
    const int id = nextDownload_++;
    downloads_[id] = http_.download({.url = url}, name, engine::Directory::Temporary,
                                    [this, id, url, name, callback](const engine::HttpResponse& response) {
                                        // Erasing the download ends this closure and its captures.
                                        // NOLINTBEGIN(performance-unnecessary-copy-initialization)
                                        const std::string address = url;
                                        const std::string saved = name;
                                        // NOLINTEND(performance-unnecessary-copy-initialization)
                                        const FileCallback deliver = callback;
                                        downloads_.erase(id);
                                        // A failure leaves no entry, so the next fetch of this URL
                                        // tries the download again.
                                        if (!response.succeeded()) {
                                            deliver(std::nullopt);
                                            return;
                                        }
                                        const PictureFile file{.filename = saved};
                                        filesByUrl_[address] = file;
                                        deliver(file);
                                    });
}

void PictureCache::fetchRecordFile(const Json* record, bool invalidate, const FileCallback& callback) {
    const Json* url = record == nullptr ? nullptr : findField(*record, "url");
    // A missing record, a missing URL and one that is not a string all end here, with no picture
    // and no download.
    if (url == nullptr || !url->is_string()) {
        callback(std::nullopt);
        return;
    }
    fetchFile(url->get<std::string>(), invalidate, callback);
}

// The type wins over the size: "large" gives "pictureURL_large" whatever the width and height. A
// size counts only when both of its sides are given.
std::string pictureKind(const std::optional<std::string>& type, std::optional<double> width,
                        std::optional<double> height) {
    if (type) return "pictureURL_" + *type;
    if (width && height) return fmt::format("pictureURL_{}x{}", *width, *height);
    return "pictureURL";
}

std::string picturePath(const std::string& userId, const std::optional<std::string>& type,
                        std::optional<double> width, std::optional<double> height, const SocialParams& other,
                        engine::Vec2 contentScale) {
    std::string path = urlEscape(userId) + "/picture?redirect=false";
    const auto add = [&](std::string_view name, const std::string& value) {
        path += "&" + urlEscape(name) + "=" + urlEscape(value);
    };
    if (type) add("type", *type);
    // Sizes are divided by the content scale and rounded to whole numbers: a width of 100 at a
    // scale of 0.5 asks for 200.
    if (width) add("width", fmt::format("{}", std::lround(*width / contentScale.x)));
    if (height) add("height", fmt::format("{}", std::lround(*height / contentScale.y)));
    for (const auto& [name, value] : other) add(name, value);
    // The closing separator lets a further parameter be appended directly.
    return path + "&";
}

// An empty callback is skipped. A std::exception is printed and followed by afterThrow, so it does
// not reach the code that delivers the picture; anything else thrown passes through.
PictureCache::FileCallback guardPictureCallback(PictureCache::FileCallback callback,
                                                std::function<void()> afterThrow) {
    return [callback = std::move(callback),
            afterThrow = std::move(afterThrow)](const std::optional<PictureFile>& picture) {
        if (!callback) return;
        try {
            callback(picture);
        } catch (const std::exception& error) {
            printLine(std::string("Failed in downloadPictureCallback callback: ") + error.what());
            if (afterThrow) afterThrow();
        }
    };
}

namespace {

// State of one walk, kept alive by the closures that share it. The number of results is also the
// index of the next user, so no separate position is needed.
struct PictureWalk {
    std::vector<std::shared_ptr<const Json>> users;
    AskPicture ask;
    WalkOn walkOn;
    std::function<void(const std::vector<UserPicture>&)> done;
    std::vector<UserPicture> results;
};

void walkStep(const std::shared_ptr<PictureWalk>& walk) {
    // An empty list ends here on the first step and delivers an empty result.
    if (walk->results.size() == walk->users.size()) {
        if (walk->done) walk->done(walk->results);
        return;
    }
    auto user = walk->users[walk->results.size()];
    // The answer has to come exactly once for each user, because every call adds a result and so
    // moves the index.
    walk->ask(*user, [walk, user](const std::optional<PictureFile>& file) {
        walk->results.push_back({.user = user, .picture = file});
        // The flag tells walkOn whether this was the last picture: for two users it is false, then
        // true. The walk goes on only when walkOn runs the closure, and this holds for the last
        // picture too, since that step calls done.
        walk->walkOn(walk->results.size() == walk->users.size(), [walk] { walkStep(walk); });
    });
}

}  // namespace

void walkUserPictures(const Json& userList, AskPicture ask, WalkOn walkOn,
                      std::function<void(const std::vector<UserPicture>& pictures)> done) {
    auto walk = std::make_shared<PictureWalk>(
        PictureWalk{.ask = std::move(ask), .walkOn = std::move(walkOn), .done = std::move(done)});
    if (userList.is_array()) {
        // Each user is copied, so the walk can go on after the caller's list is gone. Anything but
        // an array counts as an empty list.
        for (const Json& user : userList) walk->users.push_back(std::make_shared<const Json>(user));
    }
    walkStep(walk);
}

}  // namespace qz
