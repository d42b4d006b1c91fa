#include "engine/render/Damage.hpp"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <utility>

#include "engine/render/Texture.hpp"

namespace engine {
namespace {

/// More of the picture than this is damaged, and drawing it all is cheaper than drawing it in parts.
constexpr double kMostDamagedShare = 0.75;
constexpr std::size_t kManyTriangles = 4096;

class Hash {
public:
    void add(std::uint64_t word) { value_ = (value_ ^ word) * 0x100000001b3ULL; }
    void add(double number) {
        std::uint64_t bits = 0;
        std::memcpy(&bits, &number, sizeof bits);
        add(bits);
    }
    void add(const void* pointer) {
        add(static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(pointer)));
    }
    void add(const Transform& t) {
        for (const double number : {t.a, t.b, t.c, t.d, t.tx, t.ty}) add(number);
    }
    [[nodiscard]] std::uint64_t value() const {
        std::uint64_t mixed = value_;
        mixed ^= mixed >> 33;
        mixed *= 0xff51afd7ed558ccdULL;
        mixed ^= mixed >> 33;
        return mixed;
    }

private:
    std::uint64_t value_ = 0xcbf29ce484222325ULL;
};

/// All that decides how a batch's triangles paint, but their corners.
Hash hashOf(const DrawList& list, const DrawList::Batch& batch) {
    Hash hash;
    const Material& material = batch.material;
    hash.add(material.texture);
    hash.add(
        static_cast<std::uint64_t>(material.blend) | static_cast<std::uint64_t>(material.greyscale) << 8 |
        static_cast<std::uint64_t>(batch.opaque) << 9 | static_cast<std::uint64_t>(material.tiling.on) << 10 |
        static_cast<std::uint64_t>(material.tiling.x) << 16 |
        static_cast<std::uint64_t>(material.tiling.y) << 24);
    if (material.tiling.on) {
        for (const double edge : {material.tiling.region.xMin, material.tiling.region.yMin,
                                  material.tiling.region.xMax, material.tiling.region.yMax})
            hash.add(edge);
    }
    // A mask by what it is, not by where it lies in the list.
    for (int mask = material.mask; mask >= 0; mask = list.masks()[static_cast<std::size_t>(mask)].outer) {
        const DrawList::Mask& each = list.masks()[static_cast<std::size_t>(mask)];
        hash.add(each.texture);
        hash.add(each.toUv);
    }
    return hash;
}

/// The longest run of `values` that rises, as a mark on each of its members.
std::vector<bool> longestRise(std::span<const std::size_t> values) {
    std::vector<std::size_t> tails;  // for each length, the position of the least value that ends a run of it
    std::vector<std::size_t> before(values.size(), std::numeric_limits<std::size_t>::max());
    for (std::size_t i = 0; i < values.size(); ++i) {
        const auto place =
            std::ranges::lower_bound(tails, values[i], {}, [&](std::size_t at) { return values[at]; });
        if (place != tails.begin()) before[i] = *(place - 1);
        if (place == tails.end()) {
            tails.push_back(i);
        } else {
            *place = i;
        }
    }
    std::vector<bool> kept(values.size(), false);
    for (std::size_t i = tails.empty() ? before.size() : tails.back(); i < values.size(); i = before[i])
        kept[i] = true;
    return kept;
}

/// Adds `box` to `regions`, uniting where that wastes nothing, and keeping to `most` of them.
void include(std::vector<PixelBox>& regions, PixelBox box, std::size_t most) {
    if (box.empty()) return;
    for (bool grew = true; grew;) {
        grew = false;
        for (auto region = regions.begin(); region != regions.end(); ++region) {
            const PixelBox united = region->united(box);
            if (united.area() <= region->area() + box.area()) {
                box = united;
                regions.erase(region);
                grew = true;
                break;
            }
        }
    }
    regions.push_back(box);
    if (regions.size() <= most) return;
    std::size_t first = 0;
    std::size_t second = 1;
    long leastGrowth = std::numeric_limits<long>::max();
    for (std::size_t i = 0; i < regions.size(); ++i) {
        for (std::size_t j = i + 1; j < regions.size(); ++j) {
            const long growth = regions[i].united(regions[j]).area() - regions[i].area() - regions[j].area();
            if (growth < leastGrowth) {
                leastGrowth = growth;
                first = i;
                second = j;
            }
        }
    }
    const PixelBox united = regions[first].united(regions[second]);
    regions.erase(regions.begin() + static_cast<std::ptrdiff_t>(second));
    regions.erase(regions.begin() + static_cast<std::ptrdiff_t>(first));
    include(regions, united, most);
}

}  // namespace

PixelBox PixelBox::united(const PixelBox& other) const {
    if (empty()) return other;
    if (other.empty()) return *this;
    return {std::min(left, other.left), std::min(top, other.top), std::max(right, other.right),
            std::max(bottom, other.bottom)};
}

void Damage::measure(const DrawList& list, PixelSize pixels, std::span<const Texture* const> gone) {
    // A triangle drawn with a texture at a freed address is another's, and matches none of the last frame.
    const auto isGone = [&](const Texture* texture) {
        return texture != nullptr && std::ranges::find(gone, texture) != gone.end();
    };
    const Box& view = list.view();
    const double xScale = pixels.width / view.width();
    const double yScale = pixels.height / view.height();
    // A pixel more all round: what a triangle paints lies within the pixels that its corners touch.
    const auto low = [](double at, int limit) {
        return std::clamp(static_cast<int>(std::floor(at)) - 1, 0, limit);
    };
    const auto high = [](double at, int limit) {
        return std::clamp(static_cast<int>(std::ceil(at)) + 1, 0, limit);
    };
    const auto vertices = list.vertices();
    const auto indices = list.indices();
    for (const DrawList::Batch& batch : list.batches()) {
        Hash material = hashOf(list, batch);
        bool renewed = isGone(batch.material.texture);
        for (int mask = batch.material.mask; mask >= 0;
             mask = list.masks()[static_cast<std::size_t>(mask)].outer)
            renewed = renewed || isGone(list.masks()[static_cast<std::size_t>(mask)].texture);
        if (renewed) material.add(frame_);
        const std::size_t end = batch.firstIndex + batch.indexCount;
        for (std::size_t i = batch.firstIndex; i + 2 < end; i += 3) {
            Hash hash = material;
            Box bounds{std::numeric_limits<double>::max(), std::numeric_limits<double>::max(),
                       std::numeric_limits<double>::lowest(), std::numeric_limits<double>::lowest()};
            for (std::size_t corner = 0; corner < 3; ++corner) {
                const DrawList::Vertex& vertex = vertices[batch.firstVertex + indices[i + corner]];
                std::array<std::uint32_t, 5> words{};
                static_assert(sizeof(DrawList::Vertex) == sizeof words);
                std::memcpy(words.data(), &vertex, sizeof words);
                hash.add(static_cast<std::uint64_t>(words[0]) << 32 | words[1]);
                hash.add(static_cast<std::uint64_t>(words[2]) << 32 | words[3]);
                hash.add(static_cast<std::uint64_t>(words[4]));
                bounds = {std::min(bounds.xMin, double{vertex.x}), std::min(bounds.yMin, double{vertex.y}),
                          std::max(bounds.xMax, double{vertex.x}), std::max(bounds.yMax, double{vertex.y})};
            }
            current_.push_back({hash.value(),
                                {low((bounds.xMin - view.xMin) * xScale, pixels.width),
                                 low((bounds.yMin - view.yMin) * yScale, pixels.height),
                                 high((bounds.xMax - view.xMin) * xScale, pixels.width),
                                 high((bounds.yMax - view.yMin) * yScale, pixels.height)}});
        }
    }
}

std::optional<std::vector<PixelBox>> Damage::compare(const DrawList& list, PixelSize pixels,
                                                     std::span<const Texture* const> gone) {
    std::swap(last_, current_);
    current_.clear();
    ++frame_;
    measure(list, pixels, gone);
    unchangedBelow_ = 0;
    matched_ = false;
    if (!std::exchange(known_, true) || list.view() != view_ || pixels != pixels_) {
        view_ = list.view();
        pixels_ = pixels;
        return std::nullopt;
    }

    // Mostly the frames agree at both ends, and only what lies between needs matching.
    const std::size_t newCount = current_.size();
    const std::size_t oldCount = last_.size();
    std::size_t head = 0;
    while (head < newCount && head < oldCount && current_[head].key == last_[head].key) ++head;
    std::size_t tail = 0;
    while (tail < newCount - head && tail < oldCount - head &&
           current_[newCount - 1 - tail].key == last_[oldCount - 1 - tail].key)
        ++tail;
    unchangedBelow_ = head;
    head_ = head;
    tail_ = tail;

    // Each new triangle takes the first old one of its key that is not yet taken.
    byKey_.clear();
    for (std::size_t i = head; i < oldCount - tail; ++i) byKey_.emplace_back(last_[i].key, i);
    std::ranges::sort(byKey_);
    taken_.assign(byKey_.size(), 0);
    oldMatched_.assign(oldCount, false);
    matchedNew_.clear();
    matchedOld_.clear();
    damaged_.clear();
    for (std::size_t i = head; i < newCount - tail; ++i) {
        const std::uint64_t key = current_[i].key;
        const auto group = std::ranges::lower_bound(byKey_, std::pair{key, std::size_t{0}});
        const auto start = static_cast<std::size_t>(group - byKey_.begin());
        const std::size_t at = start + (start < taken_.size() ? taken_[start] : 0);
        if (at >= byKey_.size() || byKey_[at].first != key) {
            damaged_.push_back(current_[i].box);
            continue;
        }
        ++taken_[start];
        matchedNew_.push_back(i);
        matchedOld_.push_back(byKey_[at].second);
        oldMatched_[byKey_[at].second] = true;
    }
    for (std::size_t i = head; i < oldCount - tail; ++i) {
        if (!oldMatched_[i]) damaged_.push_back(last_[i].box);
    }
    // Those that keep their order among the others paint as before.
    inOrder_ = longestRise(matchedOld_);
    for (std::size_t i = 0; i < matchedNew_.size(); ++i) {
        if (!inOrder_[i]) damaged_.push_back(current_[matchedNew_[i]].box);
    }
    matched_ = true;
    // When most of many has changed, as when the view moves, all is drawn, and uniting the parts would be
    // wasted.
    if (damaged_.size() > kManyTriangles &&
        static_cast<double>(damaged_.size()) >
            kMostDamagedShare * static_cast<double>(std::max(newCount, oldCount)))
        return std::nullopt;
    std::vector<PixelBox> regions;
    for (const PixelBox& box : damaged_) include(regions, box, kMostRegions);

    long damaged = 0;
    for (const PixelBox& region : regions) damaged += region.area();
    if (static_cast<double>(damaged) > kMostDamagedShare * pixels.width * pixels.height) return std::nullopt;
    return regions;
}

std::optional<Damage::Carried> Damage::carry(std::size_t count) const {
    if (!matched_) return std::nullopt;
    const std::size_t newCount = current_.size();
    const std::size_t oldCount = last_.size();
    count = std::min(count, oldCount);
    // The triangles that keep their order, from both ends and between, rise in both lists together: the cut
    // falls after the last of them that lay below it.
    std::size_t cut = std::min(count, head_);
    for (std::size_t i = 0; i < matchedNew_.size(); ++i) {
        if (inOrder_[i] && matchedOld_[i] < count) cut = std::max(cut, matchedNew_[i] + 1);
    }
    if (count > oldCount - tail_) cut = std::max(cut, count + newCount - oldCount);
    if (cut == 0) return std::nullopt;

    // What paints otherwise on either side of the cut: the new below it, the gone below the old one, and
    // those that moved among the others from or to below it.
    std::vector<bool> matchedNew(newCount, false);
    for (const std::size_t at : matchedNew_) matchedNew[at] = true;
    Carried carried{cut, {}};
    for (std::size_t i = head_; i < std::min(cut, newCount - tail_); ++i) {
        if (!matchedNew[i]) include(carried.regions, current_[i].box, kMostRegions);
    }
    for (std::size_t i = head_; i < std::min(count, oldCount - tail_); ++i) {
        if (!oldMatched_[i]) include(carried.regions, last_[i].box, kMostRegions);
    }
    for (std::size_t i = 0; i < matchedNew_.size(); ++i) {
        if (!inOrder_[i] && (matchedNew_[i] < cut || matchedOld_[i] < count))
            include(carried.regions, current_[matchedNew_[i]].box, kMostRegions);
    }
    return carried;
}

}  // namespace engine
