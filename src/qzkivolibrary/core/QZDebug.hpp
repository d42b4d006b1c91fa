#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/base/Color.hpp"
#include "engine/base/Handle.hpp"
#include "engine/display/Group.hpp"
#include "engine/display/Shapes.hpp"
#include "engine/display/Text.hpp"
#include "engine/input/Input.hpp"

namespace qz {

struct CoreContext;

struct DebugDisplayConfig {
    std::optional<bool> showMemoryUsage{};
    std::optional<bool> showFrameTimeAsFPS{};
    std::optional<std::size_t> maxSavedTimes{};
    std::optional<int> updateInterval{};  ///< frames between two updates
    std::optional<double> fontSize{};
    std::optional<bool> textualDisplay{};  ///< the frame rate as text, or as three squares
};

struct DebugKeyMapping {
    std::optional<std::string> wireframe{};
    std::optional<std::string> physicsHybrid{};
};

/// The frame rate as the overlay writes it: current, slowest and average, in frames a second or in
/// milliseconds. A frame shorter than 1 ms counts as 1 ms.
[[nodiscard]] std::string frameRateText(double current, double slowest, double average, bool asFps);
/// The colour of a frame-rate square for a frame of that time: green at full speed, through yellow, to red at
/// a standstill.
[[nodiscard]] engine::Color frameRateColor(double milliseconds);

/// A developer's line at the top-left corner: the build, texture and heap memory and the frame rate. Keys
/// switch the wireframe and physics draw modes, and three quick taps on the line hide or show it. Only a
/// debug build shows it.
class QZDebug {
public:
    explicit QZDebug(const CoreContext& core);
    QZDebug(const QZDebug&) = delete;
    QZDebug& operator=(const QZDebug&) = delete;

    void setEnabled(bool enabled);
    void setDisplayConfig(const DebugDisplayConfig& params);
    void setKeyMapping(const DebugKeyMapping& params);
    void showFPS(const DebugDisplayConfig& params = {});
    void addDebugToggles(const DebugKeyMapping& params = {});

    [[nodiscard]] bool isEnabled() const { return isEnabled_; }
    /// Null until it is first enabled in a debug build.
    [[nodiscard]] engine::Group* currentDisplayLine() const { return line_.get(); }
    [[nodiscard]] const engine::Text* frameRateLabel() const { return fps_.get(); }

private:
    struct Settings {
        bool showMemoryUsage = true;
        bool showFrameTimeAsFPS = true;
        std::size_t maxSavedTimes = 60;
        int updateInterval = 10;
        double fontSize = 8;
        bool textualDisplay = true;
        std::string wireframe = "v";
        std::string physicsHybrid = "n";
    };

    void createLine();
    void layout();
    void onFrame(double now);
    void update(double current);
    bool onKey(const engine::KeyEvent& event);
    void onLineTouched();

    const CoreContext& core_;
    Settings settings_;
    bool isEnabled_ = false;

    engine::GroupPtr line_;
    std::shared_ptr<engine::Rect> background_;
    std::shared_ptr<engine::Text> textures_;
    std::shared_ptr<engine::Text> heap_;
    std::shared_ptr<engine::Text> fps_;
    engine::GroupPtr squares_;
    std::optional<double> texturesShown_;
    int touches_ = 0;
    double lastTouch_ = 0;

    std::vector<double> times_;
    std::size_t nextTime_ = 0;
    std::optional<double> previousFrame_;
    long frames_ = 0;

    engine::Handle frameListener_;
    engine::Handle keyListener_;
};

}  // namespace qz
