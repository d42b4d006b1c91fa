/*
 * Keeps the builders of the park in step with the display. Inserting a builder records it and the
 * tiles it covers; its pages are made only when a load or an update finds its box within the
 * visible bounds, and are destroyed when it is found outside them. Each page goes into the group
 * of its layer at the place that the comparator gives its owner. Layers must exist before pages
 * are built into them, and the grid must have introduced itself before a builder is inserted.
 * Since building and destroying pages can run callbacks that change the model, the methods work on
 * copies and check again before they go on.
 */
#include "taffyton/park/Isometric.hpp"

#include <algorithm>
#include <cstddef>
#include <utility>

#include "qzkivolibrary/core/Assert.hpp"
#include "qzkivolibrary/core/ErrorSink.hpp"
#include "taffyton/park/ScrollableGrid.hpp"

namespace taffyton {
namespace {

// An inside-out box, with its minima at the far maxima and the reverse, so that uniting it with a
// first real box yields just that box.
constexpr engine::Box kNowhere{kEverywhere.xMax, kEverywhere.yMax, kEverywhere.xMin, kEverywhere.yMin};

engine::Box moved(const engine::Box& box, engine::Vec2 by) {
    return {box.xMin + by.x, box.yMin + by.y, box.xMax + by.x, box.yMax + by.y};
}

}  // namespace

Isometric::Isometric(qz::ScrollContainer& scrollPages, Config config)
    : scrollPages_(scrollPages), config_(std::move(config)), worldBounds_(kNowhere) {}

Isometric::~Isometric() = default;

engine::Group& Isometric::insertLayer(Layer layer) {
    engine::GroupPtr& group = layers_.at(static_cast<std::size_t>(layer));
    qz::check(!group, "ERROR : Isometric : insertLayer : There exists a layer with this index already");
    group = scrollPages_.content().add<engine::Group>();
    return *group;
}

engine::Group& Isometric::layer(Layer layer) const {
    const engine::GroupPtr& group = layers_.at(static_cast<std::size_t>(layer));
    qz::check(group != nullptr, "ERROR : Isometric : There is no layer with this index");
    return *group;
}

void Isometric::insert(BuilderPtr builder, qz::GameObject* running) {
    // A builder can be on one grid at a time. It is handed to the container last, so that whatever
    // its start does finds it registered, with its tiles taken.
    qz::check(!builder->scrollPages(),
              "ERROR : Isometric : insertBuilder : The builder is on a grid already");
    builders_.push_back(builder);
    qz::check(grid_ != nullptr, "ERROR : Isometric : insertBuilder : The grid is not ready");
    builder->scrollPages_ = engine::weakFrom(*grid_);
    takeTiles(*builder);
    if (!builder->isFiller()) recomputeWorldBounds();
    builder->running_ = running;
    if (running) scrollPages_.gameObject_insert(*running);
}

void Isometric::removeBuilder(Builder& builder) {
    // The list may hold the last reference to the builder, which is still needed below once it has
    // been erased.
    const auto alive = engine::sharedFrom(builder);
    if (std::erase(builders_, alive) == 0) return;
    unbuildPages(builder);
    freeTiles(builder);
    qz::GameObject* object = std::exchange(builder.running_, nullptr);
    // The callbacks of the pages just destroyed may already have taken the object out of the
    // container, in which case it is not stopped here.
    if (object && object->gameObject_parent() == &scrollPages_) {
        object->gameObject_removeSelf();
        object->gameObject_stop();
    }
    builder.scrollPages_.reset();
    if (!builder.isFiller()) recomputeWorldBounds();
}

void Isometric::updateBuilder(Builder& builder) {
    if (!holds(builder)) return;
    // Tiles follow the builder even when it is out of view, since `canPlace` relies on them. Only
    // then are its pages dropped, built or moved, as its new position demands.
    takeTiles(builder);
    if (!isVisible(builder)) return unbuildPages(builder);
    if (!builder.hasPages_) return buildPages(builder);
    for (const Builder::Page& page : builder.pages_) {
        if (const auto node = page.node.lock()) placePage(*node, layer(page.layer), builder);
    }
}

void Isometric::reloadBuilder(Builder& builder) {
    if (!holds(builder) || !isVisible(builder)) return;
    unbuildPages(builder);
    // Goes through `updateBuilder` because that checks again whether the builder is on the grid;
    // stopping the old pages may have removed it.
    updateBuilder(builder);
}

std::vector<BuilderPtr> Isometric::loadVisiblePages() {
    // Gathered first, because building a page can insert or remove builders, which would upset a
    // loop over `builders_`. The shared pointers also keep those gathered alive.
    std::vector<BuilderPtr> loaded;
    for (const BuilderPtr& builder : builders_) {
        if (!builder->hasPages_ && isVisible(*builder)) loaded.push_back(builder);
    }
    for (const BuilderPtr& builder : loaded) {
        // An earlier page's start may have dealt with this builder.
        if (builder->hasPages_ || !holds(*builder)) continue;
        qz::safeCall(scrollPages_.ui().errors, [&] { buildPages(*builder); });
    }
    return loaded;
}

std::vector<BuilderPtr> Isometric::unloadInvisiblePages() {
    std::vector<BuilderPtr> unloaded;
    for (const BuilderPtr& builder : builders_) {
        if (builder->hasPages_ && !isVisible(*builder)) unloaded.push_back(builder);
    }
    for (const BuilderPtr& builder : unloaded) unbuildPages(*builder);
    return unloaded;
}

std::span<Builder* const> Isometric::buildersOn(Tile tile) const {
    const auto found = tiles_.find(tile);
    return found == tiles_.end() ? std::span<Builder* const>() : found->second;
}

// Looks only at the builders standing on the shape's tiles, so an empty tile counts as free
// wherever it lies. Passing a builder as `except` lets it overlap the tiles it holds now, as when
// it moves by one.
bool Isometric::canPlace(const Shape& shape, Tile anchor, const Builder* except) const {
    const auto blocks = [except](const Builder* other) { return other != except && other->occupiesTiles(); };
    return std::ranges::none_of(shape.tilesAt(anchor),
                                [&](Tile tile) { return std::ranges::any_of(buildersOn(tile), blocks); });
}

engine::Vec2 Isometric::getWorldCoordinatesFromGridPosition(Tile tile) const {
    return config_.transformationMatrix.apply({static_cast<double>(tile.row), static_cast<double>(tile.col)});
}

GridPoint Isometric::getGridCoordinatesFromWorldPosition(engine::Vec2 point) const {
    // Dividing last keeps whole tiles exact, which those who round the result down rely on.
    const engine::Transform& m = config_.transformationMatrix;
    // Inverts the 2x2 part of the matrix, whose determinant must not be zero. With a = 2, b = 1, c
    // = -2 and d = 1 the determinant is 4, and the point (4, 4) gives row (4 + 8) / 4 = 3 and
    // column (8 - 4) / 4 = 1.
    const double determinant = m.a * m.d - m.b * m.c;
    return {(m.d * point.x - m.c * point.y) / determinant, (m.a * point.y - m.b * point.x) / determinant};
}

bool Isometric::holds(const Builder& builder) const {
    return std::ranges::find(builders_, &builder, &BuilderPtr::get) != builders_.end();
}

engine::Box Isometric::worldBoxOf(const Builder& builder) const {
    return moved(builder.worldBounds(), getBuilderWorldPosition(builder));
}

bool Isometric::isVisible(const Builder& builder) const {
    // The content's position is the scroll offset, which takes the box from the world into the
    // container's coordinates, those of the visible bounds.
    return moved(worldBoxOf(builder), scrollPages_.content().position()).intersects(config_.visibleBounds);
}

void Isometric::takeTiles(Builder& builder) {
    freeTiles(builder);
    // The tiles taken are stored in the builder, so that they can be freed after its position has
    // changed.
    builder.tiles_ = builder.shape().tilesAt(builder.position());
    for (const Tile tile : builder.tiles_) tiles_[tile].push_back(&builder);
}

void Isometric::freeTiles(Builder& builder) {
    // Emptying the list first makes a second call do nothing. Entries left without a builder are
    // erased, so the map holds covered tiles only.
    for (const Tile tile : std::exchange(builder.tiles_, {})) {
        auto& standing = tiles_.at(tile);
        std::erase(standing, &builder);
        if (standing.empty()) tiles_.erase(tile);
    }
}

void Isometric::buildPages(Builder& builder) {
    const auto alive = engine::sharedFrom(builder);
    // Set before any page is made, so that a load from within a callback does not build the pages
    // twice, and a builder whose page throws is not tried again at each load while it stays in
    // view.
    builder.hasPages_ = true;
    std::vector<qz::Built<engine::Node>> built;
    for (Builder::Page& page : builder.pages_) {
        engine::Group& into = layer(page.layer);
        const qz::Built<engine::Node>& node = built.emplace_back(page.build(*builder.scrollPages()));
        page.node = node;
        pageOwners_[node.node().get()] = &builder;
        placePage(*node, into, builder);
    }
    // Pages are adopted only once all are in place, because adopting one can run its start, and
    // that may remove the builder along with the pages still to come.
    for (const qz::Built<engine::Node>& node : built) {
        if (!node->isRemoved()) scrollPages_.adoptPage(node);
    }
}

void Isometric::unbuildPages(Builder& builder) {
    const auto alive = engine::sharedFrom(builder);
    for (Builder::Page& page : builder.pages_) {
        // Taken out of the page first, so that a nested call finds nothing left to destroy. The
        // owner's entry is erased only after the page is destroyed, since `placePage` looks up the
        // owners of a layer's children with `at`, which throws if one is lacking.
        const qz::Built<engine::Node> node = std::exchange(page.node, {}).lock();
        if (!node) continue;
        qz::ScrollContainer::destroyPage(node);
        pageOwners_.erase(node.node().get());
    }
    builder.hasPages_ = false;
}

void Isometric::placePage(engine::Node& page, engine::Group& into, const Builder& owner) {
    // Moves the page to the end, even if it is in this layer already, so that the others stay
    // sorted for the binary search. Among owners ranked 1, 3 and 5, a page ranked 3 lands at index
    // 1, behind its equal.
    into.insert(page);
    const auto others = std::span(into.children()).first(into.numChildren() - 1);
    const auto place = std::ranges::partition_point(others, [&](const engine::NodePtr& other) {
        return std::is_lt(config_.comparator(*pageOwners_.at(other.get()), owner));
    });
    into.insert(static_cast<std::size_t>(place - others.begin()), page);
    page.setPosition(getBuilderWorldPosition(owner));
}

void Isometric::recomputeWorldBounds() {
    // Starts from nothing each time, because taking a builder away can shrink the box.
    worldBounds_ = kNowhere;
    for (const BuilderPtr& builder : builders_) {
        if (!builder->isFiller()) worldBounds_ = worldBounds_.united(worldBoxOf(*builder));
    }
}

}  // namespace taffyton
