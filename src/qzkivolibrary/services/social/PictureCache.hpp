#pragma once

#include "engine/base/Geometry.hpp"
#include "engine/base/Handle.hpp"
#include "engine/io/Directory.hpp"
#include "qzkivolibrary/core/Json.hpp"
#include "qzkivolibrary/services/social/SocialPlugin.hpp"

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace engine {
class FileSystem;
class Http;
}  // namespace engine

namespace qz {

/// A downloaded profile picture.
struct PictureFile {
    std::string filename;
    engine::Directory directory = engine::Directory::Temporary;
};

/// The profile pictures of the social clients: the service's picture records by user and kind, and the files
/// downloaded from their addresses into the temporary directory. Nothing of it is saved.
class PictureCache {
public:
    using FileCallback = std::function<void(const std::optional<PictureFile>& file)>;

    PictureCache(engine::FileSystem& files, engine::Http& http);
    PictureCache(const PictureCache&) = delete;
    PictureCache& operator=(const PictureCache&) = delete;
    ~PictureCache();

    /// Null when none is kept.
    [[nodiscard]] const Json* record(const std::string& user, const std::string& kind) const;
    void keepRecord(const std::string& user, const std::string& kind, const Json& record);
    void dropRecord(const std::string& user, const std::string& kind);
    void dropUser(const std::string& user);

    /// The file for the address, from the cache while the file exists, else downloaded. The callback runs on
    /// a later frame after a download, at once otherwise.
    void fetchFile(const std::string& url, bool invalidate, const FileCallback& callback);
    /// The file at a picture record's `url`, as `fetchFile` has it; nothing when the record is null or has no
    /// address.
    void fetchRecordFile(const Json* record, bool invalidate, const FileCallback& callback);

    /// The name the address's picture is saved under: the last segment of its path when that is a plain
    /// file name that no other address holds, else a digest of the whole address.
    [[nodiscard]] std::string fileNameFor(const std::string& url);

private:
    engine::FileSystem& files_;
    engine::Http& http_;
    std::unique_ptr<Json> records_;  // user to kind to record
    std::map<std::string, PictureFile> filesByUrl_;
    std::map<std::string, std::string> urlsByName_;
    std::map<int, engine::Handle> downloads_;
    int nextDownload_ = 0;
};

/// The cache kind of a picture asked for by type, else by size in content units, else the plain one.
[[nodiscard]] std::string pictureKind(const std::optional<std::string>& type, std::optional<double> width,
                                      std::optional<double> height);

/// The graph path of a user's picture record, asked for by type and by size, the size in content units turned
/// into the screen's pixels, then `other`. It ends in "&", as the service's own clients send it.
[[nodiscard]] std::string picturePath(const std::string& userId, const std::optional<std::string>& type,
                                      std::optional<double> width, std::optional<double> height,
                                      const SocialParams& other, engine::Vec2 contentScale);

/// The callback, if any, made safe to call: what it throws is printed, then `afterThrow` runs.
[[nodiscard]] PictureCache::FileCallback guardPictureCallback(PictureCache::FileCallback callback,
                                                              std::function<void()> afterThrow = {});

struct UserPicture {
    std::shared_ptr<const Json> user;
    std::optional<PictureFile> picture;
};

/// Asks for one user's picture; the answer comes once.
using AskPicture = std::function<void(const Json& user, PictureCache::FileCallback answer)>;
/// Goes on to the next user, or to the end when `last`, after an answer.
using WalkOn = std::function<void(bool last, std::function<void()> next)>;

/// Asks for the picture of each user of the list in turn, the next only after the previous answer, and hands
/// over every user with its picture, in the list's order. Anything but an array is an empty list, which is
/// handed over at once.
void walkUserPictures(const Json& userList, AskPicture ask, WalkOn walkOn,
                      std::function<void(const std::vector<UserPicture>& pictures)> done);

}  // namespace qz
