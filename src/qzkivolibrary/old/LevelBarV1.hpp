#pragma once

#include <memory>

#include "qzkivolibrary/ui/style/LevelBar.hpp"

namespace qz::old::v1 {

/// A move of the fill to a percentage, always animated at 12 ms a point.
struct BarFill {
    double percent = 0;
    Callback<> callback{};
    BarSoundPtr sound{};  ///< plays while the fill moves
    double soundVolume = 1;
};

struct BarLevelUp {
    int level = 1;
    Callback<> callback{};
    BarSoundPtr sound{};  ///< plays when the bar is full
    double soundVolume = 1;
    BarSoundPtr barSound{};  ///< plays while the bar fills
    double barSoundVolume = 1;
};

/// The first level bar. Its first percentage moves like any other, so the bar is busy until the next frame
/// and what is asked of it meanwhile waits its turn.
class LevelBar final : public qz::LevelBar {
public:
    LevelBar(const CoreContext& core, QZStyle& style, const LevelBarParams& params);

    [[nodiscard]] static std::shared_ptr<LevelBar> create(const CoreContext& core, QZStyle& style,
                                                          const LevelBarParams& params);

    void setPercentComplete(BarFill fill);
    void setPercentComplete(double percent, Callback<> callback = {});
    void levelUp(BarLevelUp levelUp);
    void levelUp(int level, Callback<> callback = {});
};

}  // namespace qz::old::v1
