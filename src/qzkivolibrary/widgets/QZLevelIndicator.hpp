#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "engine/display/Group.hpp"
#include "qzkivolibrary/ui/style/ImageStyles.hpp"

namespace qz {

struct UiContext;

struct LevelIndicatorParams {
    struct Level {
        ImageSource emptyImage{};
        ImageSource fullImage{};
    };
    /// From one marker to the next. A `width` or `height` is the whole span instead, shared evenly.
    struct Offset {
        double x = 0;
        double y = 0;
        std::optional<double> width{};
        std::optional<double> height{};
    };

    /// The first is level 1.
    std::vector<Level> levels{};
    Offset offset{};
    int initialLevel = 1;
};

/// One marker, with its full image over its empty one.
class LevelMarker final : public engine::Group {
public:
    LevelMarker(const UiContext& ui, const LevelIndicatorParams::Level& level);

    void setFull(bool isFull);

private:
    engine::NodePtr empty_;
    engine::NodePtr full_;
};

/// A whole-number level as a row, column or diagonal of markers, each empty or full.
class QZLevelIndicator final : public engine::Group {
public:
    QZLevelIndicator(const UiContext& ui, const LevelIndicatorParams& params);

    /// Clamped to the number of markers; 0 or less shows them all empty.
    void setLevel(int level);
    [[nodiscard]] const std::vector<std::shared_ptr<LevelMarker>>& markers() const { return markers_; }

private:
    std::vector<std::shared_ptr<LevelMarker>> markers_;
};

}  // namespace qz
