#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "engine/base/Handle.hpp"
#include "engine/io/Directory.hpp"
#include "qzkivolibrary/core/Json.hpp"

namespace engine {
class Http;
}

namespace qz {

class TableStore;

struct RemoteJsonCallbacks {
    std::function<void(const Json& document)> success{};
    std::function<void()> error{};
};

struct RemoteJsonParams {
    std::string url;
    RemoteJsonCallbacks callbacks{};
    engine::Directory baseDirectory = engine::Directory::Temporary;
    /// Throws `JsonError` for a document of the wrong shape, which then counts as a failed download.
    std::function<void(const Json& document)> check{};
};

/// Fetches JSON documents and keeps the last good copy of each on disk, so that a caller gets the newest one
/// the network serves, or else the last one it served.
class QZRemoteJson {
public:
    QZRemoteJson(engine::Http& http, TableStore& store) : http_(http), store_(store) {}

    /// One callback runs, once, on a later frame: `success` with the new document, or with the cached one
    /// when the download failed, or else `error`. Only a 2xx answer that holds JSON of the right shape is a
    /// document; nothing else touches the cache. Dropping the handle drops the request and its callbacks.
    [[nodiscard]] engine::Handle download(RemoteJsonParams params);

    /// The logical file that caches the address: "QZRemoteJson-<its Base64>.json", with each "/" of the
    /// Base64 written "%2F" so that no address makes a path of its own.
    [[nodiscard]] static std::string cacheName(std::string_view url);

private:
    engine::Http& http_;
    TableStore& store_;
};

}  // namespace qz
