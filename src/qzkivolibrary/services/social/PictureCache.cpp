#include "qzkivolibrary/services/social/PictureCache.hpp"

#include "engine/io/FileSystem.hpp"
#include "engine/net/Digests.hpp"
#include "engine/net/Http.hpp"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>

namespace qz {
namespace {

std::string lastPathSegment(std::string_view url) {
    if (const auto scheme = url.find("://"); scheme != std::string_view::npos) {
        url.remove_prefix(scheme + 3);
        const auto path = url.find('/');
        url = path == std::string_view::npos ? std::string_view{} : url.substr(path);
    }
    url = url.substr(0, url.find_first_of("?#"));
    const auto slash = url.rfind('/');
    return std::string(slash == std::string_view::npos ? url : url.substr(slash + 1));
}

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
    const auto [holder, isNew] = urlsByName_.try_emplace(name, url);
    return isNew || holder->second == url ? name : engine::sha256Hex(url);
}

void PictureCache::fetchFile(const std::string& url, bool invalidate, const FileCallback& callback) {
    if (invalidate) filesByUrl_.erase(url);
    if (const auto cached = filesByUrl_.find(url); cached != filesByUrl_.end()) {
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
                                        if (!response.succeeded()) {
                                            deliver(std::nullopt);
                                            return;
                                        }
                                        const PictureFile file{.filename = saved};
                                        filesByUrl_[address] = file;
                                        deliver(file);
                                    });
}

std::string pictureKind(const std::optional<std::string>& type, std::optional<double> width,
                        std::optional<double> height) {
    if (type) return "pictureURL_" + *type;
    if (width && height) return fmt::format("pictureURL_{}x{}", *width, *height);
    return "pictureURL";
}

}  // namespace qz
