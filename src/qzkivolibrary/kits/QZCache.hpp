#pragma once

#include <algorithm>
#include <cstddef>
#include <functional>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace engine {
class Node;
}

namespace qz {

/// A bounded first-in-first-out store of reusable objects, each held at most once. It only references
/// them: it never makes or ends one itself.
template <class T>
class Cache {
public:
    using Object = std::shared_ptr<T>;
    using Callback = std::function<void(const Object&)>;

    static constexpr std::size_t kDefaultSize = 10;

    explicit Cache(std::size_t size = kDefaultSize) : size_(size) {}

    /// True when the object is stored already, where it keeps its place even in a full cache, or was
    /// appended; false when the cache is full, and the caller keeps the object.
    bool addObjectToCache(Object object) {
        if (!object) throw std::invalid_argument("QZCache :: an empty object cannot be cached");
        if (std::ranges::find(objects_, object) != objects_.end()) return true;
        if (objects_.size() >= size_) return false;
        objects_.push_back(std::move(object));
        return true;
    }

    /// Takes the oldest object out; empty when there is none.
    [[nodiscard]] Object getObjectFromCache() {
        if (objects_.empty()) return nullptr;
        Object oldest = std::move(objects_.front());
        objects_.erase(objects_.begin());
        return oldest;
    }

    /// Hands every object, oldest first, to the callback and forgets them all; the capacity stays.
    void cleanupCache(const Callback& callback = {}) {
        auto taken = std::exchange(objects_, {});
        if (callback) {
            for (const Object& object : taken) callback(object);
        }
    }

    [[nodiscard]] const std::vector<Object>& objects() const { return objects_; }
    [[nodiscard]] std::size_t size() const { return size_; }

private:
    std::vector<Object> objects_;  // oldest first
    std::size_t size_;
};

/// Caches kept by id. A cache asked for by an id that has none is made with the default capacity.
template <class Id, class T>
class CacheOwner {
public:
    using CacheType = Cache<T>;
    using Object = typename CacheType::Object;
    using Callback = typename CacheType::Callback;

    /// Drops every cache, without calling back for their objects.
    void addCaches() { caches_.clear(); }

    /// Replaces any cache of that id, without calling back for its objects.
    std::shared_ptr<CacheType> addCacheForId(const Id& id, std::size_t size = CacheType::kDefaultSize) {
        auto cache = std::make_shared<CacheType>(size);
        caches_[id] = cache;
        return cache;
    }

    std::shared_ptr<CacheType> getCacheForId(const Id& id) {
        if (const auto found = caches_.find(id); found != caches_.end()) return found->second;
        return addCacheForId(id);
    }

    bool addObjectToCacheId(const Id& id, Object object) {
        return getCacheForId(id)->addObjectToCache(std::move(object));
    }

    [[nodiscard]] Object getObjectFromCacheId(const Id& id) {
        return getCacheForId(id)->getObjectFromCache();
    }

    /// Makes no cache for an id that has none.
    void cleanupCacheId(const Id& id, const Callback& callback = {}) {
        if (const auto found = caches_.find(id); found != caches_.end())
            found->second->cleanupCache(callback);
    }

    /// Empties every cache; they stay, with their capacities.
    void cleanupAllCaches(const Callback& callback = {}) {
        for (const auto& [id, cache] : caches_) cache->cleanupCache(callback);
    }

    [[nodiscard]] const std::map<Id, std::shared_ptr<CacheType>>& caches() const { return caches_; }

private:
    std::map<Id, std::shared_ptr<CacheType>> caches_;
};

/// The library's own caches of display objects.
using QZCache = CacheOwner<std::string, engine::Node>;

}  // namespace qz
