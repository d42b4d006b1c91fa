/*
 * Checks a bounded store of reusable objects and the library's collection of such stores by id. A
 * store hands objects out oldest first, gives up its reference when it does so, and refuses
 * newcomers once full. The collection makes a store when an unknown id is first used, replaces or
 * empties stores on request, and passes each removed object to a callback. Display groups serve as
 * objects in the collection's tests; the store itself is tested with plain integers and needs no
 * library.
 */
#include "qzkivolibrary/kits/QZCache.hpp"

#include "engine/Engine.hpp"
#include "engine/display/Group.hpp"
#include "support/LibraryFixture.hpp"

namespace qz::test {
namespace {

using Nodes = std::vector<std::shared_ptr<engine::Node>>;

class QZCacheTest : public LibraryFixture {
protected:
    std::shared_ptr<engine::Node> node() { return engine().display.create<engine::Group>(); }
};

TEST(CacheTest, KeepsObjectsInArrivalOrderUpToItsCapacity) {
    Cache<int> cache(2);
    const auto a = std::make_shared<int>(1);
    const auto b = std::make_shared<int>(2);
    const auto c = std::make_shared<int>(3);
    EXPECT_TRUE(cache.addObjectToCache(a));
    EXPECT_TRUE(cache.addObjectToCache(b));
    EXPECT_FALSE(cache.addObjectToCache(c));
    // Accepted, but not stored a second time: the objects taken out below are a, b and then
    // nothing.
    EXPECT_TRUE(cache.addObjectToCache(a)) << "a stored object is accepted even when full";
    EXPECT_TRUE(cache.addObjectToCache(std::make_shared<int>(2)) == false) << "identity, not value";
    EXPECT_EQ(cache.getObjectFromCache(), a) << "and keeps its place";
    EXPECT_EQ(cache.getObjectFromCache(), b);
    EXPECT_EQ(cache.getObjectFromCache(), nullptr);
    EXPECT_EQ(a.use_count(), 1) << "a taken object is no longer referenced";

    Cache<int> none(0);
    EXPECT_FALSE(none.addObjectToCache(a));
    // A null object throws even here, where a capacity of 0 refuses everything else with a plain
    // false.
    EXPECT_THROW(none.addObjectToCache(nullptr), std::invalid_argument);
}

TEST_F(QZCacheTest, TheLibraryKeepsCachesByIdAndMakesOneOnFirstUse) {
    QZCache& caches = library().cache;
    EXPECT_EQ(caches.getObjectFromCacheId("bullets"), nullptr);
    ASSERT_EQ(caches.caches().count("bullets"), 1U);
    // The new store is empty, so size() is its capacity, 10 unless another is given, and not the
    // number of objects held.
    EXPECT_EQ(caches.caches().at("bullets")->size(), 10U);

    const Nodes made{node(), node(), node()};
    caches.addCacheForId("enemies", 2);
    // The third object does not fit into a capacity of 2 and is dropped without an error. What
    // remains are the first two.
    for (const auto& each : made) caches.addObjectToCacheId("enemies", each);
    EXPECT_EQ(caches.getCacheForId("enemies")->objects(), (Nodes{made[0], made[1]}));

    // Keeps a share in the old store, which therefore lives on after the collection has replaced
    // it.
    const auto old = caches.getCacheForId("enemies");
    caches.addCacheForId("enemies", 5);
    EXPECT_TRUE(caches.getCacheForId("enemies")->objects().empty())
        << "a new cache for an id drops the old one";
    EXPECT_EQ(old->objects().size(), 2U) << "which its holders still see whole";

    caches.cleanupCacheId("nothing");
    EXPECT_EQ(caches.caches().count("nothing"), 0U) << "cleaning an unknown id makes no cache";
}

TEST_F(QZCacheTest, CleaningUpCallsBackOncePerObjectOldestFirstAndKeepsTheCaches) {
    QZCache& caches = library().cache;
    const Nodes made{node(), node(), node()};
    caches.addObjectToCacheId("a", made[0]);
    caches.addObjectToCacheId("a", made[1]);
    caches.addObjectToCacheId("b", made[2]);
    caches.addCacheForId("c", 3);

    Nodes seen;
    caches.cleanupCacheId("a", [&](const auto& object) { seen.push_back(object); });
    EXPECT_EQ(seen, (Nodes{made[0], made[1]}));
    // Shows that a cleaned store can be used again. The next cleanup then finds one object in "a",
    // one in "b" and none in "c", two in all.
    caches.addObjectToCacheId("a", made[0]);
    seen.clear();
    caches.cleanupAllCaches([&](const auto& object) { seen.push_back(object); });
    EXPECT_EQ(seen.size(), 2U);
    EXPECT_EQ(caches.caches().size(), 3U);
    for (const auto& [id, cache] : caches.caches()) EXPECT_TRUE(cache->objects().empty()) << id;
    // Cleaning removes the objects but not the capacity: a store made anew on use would have 10
    // here.
    EXPECT_EQ(caches.getCacheForId("c")->size(), 3U);

    // Unlike the cleanups, this drops the stores themselves, together with their ids and
    // capacities.
    caches.addCaches();
    EXPECT_TRUE(caches.caches().empty());
}

}  // namespace
}  // namespace qz::test
