#include "engine/render/Texture.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <functional>
#include <limits>
#include <utility>
#include <vector>

namespace engine {
namespace {

/// An outline that leaves out less than this share of its part is not worth its extra corners.
constexpr double kLeastSaving = 0.1;

/// The corners of `polygon` on the side of the line where `along` · p is at least `least`.
std::vector<Vec2> cutBelow(const std::vector<Vec2>& polygon, Vec2 along, double least) {
    std::vector<Vec2> kept;
    const auto side = [&](Vec2 p) { return along.x * p.x + along.y * p.y - least; };
    for (std::size_t i = 0; i < polygon.size(); ++i) {
        const Vec2 from = polygon[i];
        const Vec2 to = polygon[(i + 1) % polygon.size()];
        const double a = side(from);
        const double b = side(to);
        if (a >= 0) kept.push_back(from);
        if ((a >= 0) != (b >= 0)) kept.push_back(from + (to - from) * (a / (a - b)));
    }
    return kept;
}

/// The rectangles of `part`, a box of whole pixels, where a point samples only opaque pixels: those whose
/// pixels and all eight neighbours are opaque, those outside `part` counting as clear. Rows are taken in a
/// few bands, each giving the longest few runs that are solid in all its rows; a run as wide as a rectangle
/// that ends where the band starts carries that rectangle on.
std::vector<Box> hidingRectangles(const std::vector<bool>* opaque, int width, int left, int top, int right,
                                  int bottom) {
    constexpr int kBands = 16;
    constexpr std::size_t kRunsABand = 3;
    constexpr int kShortestRunShare = 4;
    std::vector<Box> rectangles;
    const int columns = right - left;
    const int rows = bottom - top;
    if (columns < 3 || rows < 3) return rectangles;
    // What the bands below come to for a picture that is wholly opaque, without a look at its pixels.
    if (opaque == nullptr) {
        rectangles.push_back({static_cast<double>(left + 1), static_cast<double>(top + 1),
                              static_cast<double>(right - 1), static_cast<double>(bottom - 1)});
        return rectangles;
    }
    const auto isOpaque = [&](int x, int y) {
        return opaque == nullptr || (*opaque)[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                                              static_cast<std::size_t>(x)];
    };
    // Whether each pixel of a row and its neighbours across are opaque, then the same down three rows.
    const auto cell = [columns](int x, int y) {
        return static_cast<std::size_t>(y) * static_cast<std::size_t>(columns) + static_cast<std::size_t>(x);
    };
    std::vector<bool> across(cell(0, rows), false);
    for (int y = 0; y < rows; ++y) {
        for (int x = 1; x + 1 < columns; ++x) {
            across[cell(x, y)] = isOpaque(left + x - 1, top + y) && isOpaque(left + x, top + y) &&
                                 isOpaque(left + x + 1, top + y);
        }
    }
    const int inner = rows - 2;
    const int bandHeight = std::max(1, (inner + kBands - 1) / kBands);
    std::vector<bool> common;
    for (int first = 1; first + 1 < rows; first += bandHeight) {
        const int end = std::min(first + bandHeight, rows - 1);
        common.assign(static_cast<std::size_t>(columns), true);
        for (int y = first; y < end; ++y) {
            for (int x = 0; x < columns; ++x) {
                const auto at = static_cast<std::size_t>(x);
                common[at] =
                    common[at] && across[cell(x, y - 1)] && across[cell(x, y)] && across[cell(x, y + 1)];
            }
        }
        // The longest few runs, each long enough to be worth its corners.
        std::array<std::pair<int, int>, kRunsABand> runs{};  // length and start, longest first
        for (int x = 0; x < columns;) {
            if (!common[static_cast<std::size_t>(x)]) {
                ++x;
                continue;
            }
            const int start = x;
            while (x < columns && common[static_cast<std::size_t>(x)]) ++x;
            const std::pair run{x - start, start};
            if (run.first > runs.back().first) {
                runs.back() = run;
                std::ranges::sort(runs, std::greater<>());
            }
        }
        const std::size_t above = rectangles.size();
        for (const auto& [length, start] : runs) {
            if (length == 0 || length * kShortestRunShare < runs.front().first) continue;
            const Box run{static_cast<double>(left + start), static_cast<double>(top + first),
                          static_cast<double>(left + start + length), static_cast<double>(top + end)};
            // One as wide as a rectangle of the band above carries that on down.
            const auto carried =
                std::find_if(rectangles.begin(), rectangles.begin() + static_cast<std::ptrdiff_t>(above),
                             [&](const Box& box) {
                                 return box.xMin == run.xMin && box.xMax == run.xMax && box.yMax == run.yMin;
                             });
            if (carried != rectangles.begin() + static_cast<std::ptrdiff_t>(above)) {
                carried->yMax = run.yMax;
            } else {
                rectangles.push_back(run);
            }
        }
    }
    return rectangles;
}

double areaOf(const std::vector<Vec2>& polygon) {
    double twice = 0;
    for (std::size_t i = 0; i < polygon.size(); ++i)
        twice += cross(polygon[i], polygon[(i + 1) % polygon.size()]);
    return std::abs(twice) / 2;
}

}  // namespace

const Texture::Outline* Texture::outline(const Box& region) const {
    if (!upload_) return nullptr;
    const std::array key{region.xMin, region.yMin, region.xMax, region.yMax};
    if (const auto found = outlines_.find(key); found != outlines_.end()) return &found->second;
    Outline outline;
    // In pixels of the whole, each pixel spanning one unit.
    const int width = pixels_.width;
    const int height = pixels_.height;
    const Vec2 first{region.xMin * width, region.yMin * height};
    const Vec2 last{region.xMax * width, region.yMax * height};
    const Box part{std::min(first.x, last.x), std::min(first.y, last.y), std::max(first.x, last.x),
                   std::max(first.y, last.y)};
    if (part.width() <= 0 || part.height() <= 0)
        return &outlines_.emplace(key, std::move(outline)).first->second;
    // The whole pixels within the part.
    const auto hiding = [&](const std::vector<bool>* opaque) {
        const int inLeft = std::clamp(static_cast<int>(std::ceil(part.xMin - 1e-6)), 0, width);
        const int inTop = std::clamp(static_cast<int>(std::ceil(part.yMin - 1e-6)), 0, height);
        const int inRight = std::clamp(static_cast<int>(std::floor(part.xMax + 1e-6)), inLeft, width);
        const int inBottom = std::clamp(static_cast<int>(std::floor(part.yMax + 1e-6)), inTop, height);
        for (const Box& box : hidingRectangles(opaque, width, inLeft, inTop, inRight, inBottom)) {
            const auto fraction = [&](Vec2 at) {
                return Vec2{(at.x - first.x) / (last.x - first.x), (at.y - first.y) / (last.y - first.y)};
            };
            const Vec2 a = fraction({box.xMin, box.yMin});
            const Vec2 b = fraction({box.xMax, box.yMax});
            outline.hiding.push_back(
                {std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)});
        }
    };
    // A picture that is wholly opaque shows wherever it is drawn.
    if (upload_->opaque) {
        hiding(nullptr);
        return &outlines_.emplace(key, std::move(outline)).first->second;
    }
    const std::vector<bool>& inked = upload_->inkedPixels;
    if (inked.empty()) return nullptr;
    // Every pixel that a point of the part may blend from, with a margin for rounding.
    const int left = std::clamp(static_cast<int>(std::floor(part.xMin)) - 1, 0, width);
    const int top = std::clamp(static_cast<int>(std::floor(part.yMin)) - 1, 0, height);
    const int right = std::clamp(static_cast<int>(std::ceil(part.xMax)) + 1, 0, width);
    const int bottom = std::clamp(static_cast<int>(std::ceil(part.yMax)) + 1, 0, height);

    // The bounds of the inked pixels along both axes and both diagonals, each pixel grown by one all round:
    // a point blends from the pixels within a pixel of it.
    constexpr double kFar = std::numeric_limits<double>::max();
    double xMin = kFar, xMax = -kFar, yMin = kFar, yMax = -kFar;
    double sumMin = kFar, sumMax = -kFar, differenceMin = kFar, differenceMax = -kFar;
    for (int y = top; y < bottom; ++y) {
        const auto row = static_cast<std::size_t>(y) * static_cast<std::size_t>(width);
        for (int x = left; x < right; ++x) {
            if (!inked[row + static_cast<std::size_t>(x)]) continue;
            xMin = std::min<double>(xMin, x - 1);
            xMax = std::max<double>(xMax, x + 2);
            yMin = std::min<double>(yMin, y - 1);
            yMax = std::max<double>(yMax, y + 2);
            sumMin = std::min<double>(sumMin, x + y - 2);
            sumMax = std::max<double>(sumMax, x + y + 4);
            differenceMin = std::min<double>(differenceMin, x - y - 3);
            differenceMax = std::max<double>(differenceMax, x - y + 3);
        }
    }
    if (xMin == kFar) {
        outline.clear = true;
    } else if (!upload_->opaquePixels.empty()) {
        hiding(&upload_->opaquePixels);
    }
    if (!outline.clear) {
        std::vector<Vec2> polygon{
            {part.xMin, part.yMin}, {part.xMax, part.yMin}, {part.xMax, part.yMax}, {part.xMin, part.yMax}};
        polygon = cutBelow(polygon, {1, 0}, xMin);
        polygon = cutBelow(polygon, {-1, 0}, -xMax);
        polygon = cutBelow(polygon, {0, 1}, yMin);
        polygon = cutBelow(polygon, {0, -1}, -yMax);
        polygon = cutBelow(polygon, {1, 1}, sumMin);
        polygon = cutBelow(polygon, {-1, -1}, -sumMax);
        polygon = cutBelow(polygon, {1, -1}, differenceMin);
        polygon = cutBelow(polygon, {-1, 1}, -differenceMax);
        if (polygon.size() < 3) {
            outline.clear = true;
        } else if (areaOf(polygon) < (1 - kLeastSaving) * part.width() * part.height()) {
            for (const Vec2 corner : polygon) {
                outline.corners.push_back(
                    {(corner.x - first.x) / (last.x - first.x), (corner.y - first.y) / (last.y - first.y)});
            }
        }
    }
    return &outlines_.emplace(key, std::move(outline)).first->second;
}

}  // namespace engine
