#include "qzkivolibrary/core/QZDebug.hpp"

#include <fmt/format.h>
#include <malloc.h>

#include <algorithm>
#include <cmath>
#include <numeric>

#include "engine/Engine.hpp"
#include "qzkivolibrary/core/CoreContext.hpp"
#include "qzkivolibrary/core/QZBuildSettingsInfo.hpp"
#include "qzkivolibrary/core/QZDevices.hpp"
#include "qzkivolibrary/core/QZScreenDimensions.hpp"

namespace qz {
namespace {

constexpr double kGap = 5;
constexpr double kTripleTapWindow = 1000;
constexpr int kTapsToToggle = 3;

/// A time below 1 ms would make the rate infinite. A time of a whole number of frames at 60 Hz is a third of
/// a millisecond, which a double holds only nearly.
double framesPerSecond(double milliseconds) {
    constexpr double kRounding = 1e-6;
    return std::floor(1000 / std::max(milliseconds, 1.0) + kRounding);
}

/// Green at full speed, red at a standstill.
engine::Color rateColor(double milliseconds) {
    const double hue =
        std::clamp(framesPerSecond(milliseconds) / engine::Clock::kFramesPerSecond, 0.0, 1.0) / 3;
    constexpr double kSaturation = 0.9;
    constexpr double kValue = 0.9;
    const double sector = hue * 6;
    const double fraction = sector - std::floor(sector);
    const double p = kValue * (1 - kSaturation);
    const double q = kValue * (1 - kSaturation * fraction);
    const double t = kValue * (1 - kSaturation * (1 - fraction));
    switch (static_cast<int>(sector) % 6) {
        case 0: return {kValue, t, p, 1};
        case 1: return {q, kValue, p, 1};
        case 2: return {p, kValue, t, 1};
        case 3: return {p, q, kValue, 1};
        case 4: return {t, p, kValue, 1};
        default: return {kValue, p, q, 1};
    }
}

}  // namespace

std::string frameRateText(double current, double slowest, double average, bool asFps) {
    const auto shown = [asFps](double milliseconds) {
        return static_cast<long>(asFps ? framesPerSecond(milliseconds) : std::floor(milliseconds));
    };
    return fmt::format("{:02d}/{:02d}/{:02d} {}", shown(current), shown(slowest), shown(average),
                       asFps ? "fps" : "ms");
}

engine::Color frameRateColor(double milliseconds) {
    return rateColor(milliseconds);
}

QZDebug::QZDebug(const CoreContext& core) : core_(core) {
    settings_.maxSavedTimes = engine::Clock::kFramesPerSecond;
    settings_.textualDisplay = !core.platform.winphone;
    if (core.platform.android) {
        settings_.wireframe = "volumeUp";
        settings_.physicsHybrid = "volumeDown";
    }
}

void QZDebug::setEnabled(bool enabled) {
    if (!core_.configQZ.debug) return;
    if (!line_) createLine();
    if (enabled && !frameListener_) {
        frameListener_ = core_.engine.onEnterFrame.listen([this](double now) { onFrame(now); });
        keyListener_ =
            core_.engine.input.onKey.listen([this](const engine::KeyEvent& event) { return onKey(event); });
    } else if (!enabled) {
        frameListener_.reset();
        keyListener_.reset();
    }
    isEnabled_ = enabled;
    line_->setVisible(enabled);
}

void QZDebug::setDisplayConfig(const DebugDisplayConfig& params) {
    if (params.showMemoryUsage) settings_.showMemoryUsage = *params.showMemoryUsage;
    if (params.showFrameTimeAsFPS) settings_.showFrameTimeAsFPS = *params.showFrameTimeAsFPS;
    if (params.maxSavedTimes) settings_.maxSavedTimes = std::max<std::size_t>(1, *params.maxSavedTimes);
    if (params.updateInterval) settings_.updateInterval = std::max(1, *params.updateInterval);
    if (params.fontSize) settings_.fontSize = *params.fontSize;
    if (params.textualDisplay) settings_.textualDisplay = *params.textualDisplay;
}

void QZDebug::setKeyMapping(const DebugKeyMapping& params) {
    if (params.wireframe) settings_.wireframe = *params.wireframe;
    if (params.physicsHybrid) settings_.physicsHybrid = *params.physicsHybrid;
}

void QZDebug::showFPS(const DebugDisplayConfig& params) {
    setDisplayConfig(params);
    setEnabled(true);
}

void QZDebug::addDebugToggles(const DebugKeyMapping& params) {
    setKeyMapping(params);
    setEnabled(true);
}

void QZDebug::createLine() {
    engine::Display& display = core_.engine.display;
    const double size = settings_.fontSize;
    line_ = display.stage().add<engine::Group>();
    line_->setPosition({core_.screen.screenLeft, core_.screen.screenTop});
    line_->setHitTestable(true);  // three taps bring a hidden line back
    background_ = line_->add<engine::Rect>(engine::Size{1, size * 1.5});
    background_->setFillColor({0, 0, 0, 0.75});
    background_->setAnchor({0, 0});
    background_->setHitTestable(true);
    const auto text = [&](const std::string& label) {
        auto made = line_->add<engine::Text>(engine::TextOptions{.text = label, .fontSize = size});
        made->setAnchor({0, 0});
        return made;
    };
    const auto& settings = core_.buildSettings;
    text(settings && settings->buildName ? *settings->buildName : "Simulator");
    if (settings && settings->parseEnvironment) text(*settings->parseEnvironment);
    textures_ = text("T: 150.50 MiB");
    heap_ = text("L: 0 KiB");
    const auto rate = line_->add<engine::Group>();
    fps_ = rate->add<engine::Text>(engine::TextOptions{.text = "fps", .fontSize = size});
    fps_->setAnchor({0, 0});
    fps_->setVisible(settings_.textualDisplay);
    squares_ = rate->add<engine::Group>();
    for (int square = 0; square < 3; ++square) {
        const auto mark = squares_->add<engine::Rect>(engine::Size{size, size});
        mark->setPosition({(size + 2) * (0.5 + square), size * 0.75});
    }
    squares_->setVisible(!settings_.textualDisplay);
    line_->onTouch
        .listen([this](const engine::TouchEvent& event) {
            if (event.phase == engine::TouchPhase::Began) onLineTouched();
            return true;
        })
        .detach();
    layout();
}

void QZDebug::layout() {
    double x = 0;
    for (const engine::NodePtr& child : line_->children()) {
        if (child == background_ || !child->isVisible()) continue;
        child->setX(x);
        x += child->contentWidth() + kGap;
    }
    background_->setSize({std::max(1.0, x - 2), settings_.fontSize * 1.5});
}

void QZDebug::onFrame(double now) {
    if (times_.size() != settings_.maxSavedTimes) {
        times_.assign(settings_.maxSavedTimes, engine::Clock::kFrameMs);
        nextTime_ = 0;
    }
    // Frame time runs at exactly 60 Hz, however slow the frames are: what they take is real time.
    const double real = core_.engine.clock.elapsedTime();
    const double current = previousFrame_ ? real - *previousFrame_ : engine::Clock::kFrameMs;
    previousFrame_ = real;
    times_[nextTime_] = current;
    nextTime_ = (nextTime_ + 1) % times_.size();

    if (frames_ % settings_.updateInterval == 0) {
        line_->toFront();
        if (line_->isVisible()) update(current);
    }
    if (now - lastTouch_ > kTripleTapWindow) touches_ = 0;
    ++frames_;
}

void QZDebug::update(double current) {
    const double slowest = *std::ranges::max_element(times_);
    const double average =
        std::accumulate(times_.begin(), times_.end(), 0.0) / static_cast<double>(times_.size());
    if (settings_.textualDisplay) {
        fps_->setText(frameRateText(current, slowest, average, settings_.showFrameTimeAsFPS));
    } else {
        const double shown[] = {average, slowest, current};
        for (std::size_t square = 0; square < 3; ++square)
            squares_->children()[square]->setFillColor(rateColor(shown[square]));
    }
    const double megabytes =
        std::ceil(static_cast<double>(core_.engine.display.textures().memoryBytes()) * 0.0001) * 0.01;
    if (megabytes != texturesShown_) {
        texturesShown_ = megabytes;
        textures_->setText(fmt::format("T: {:.2f} MiB", megabytes));
    }
    if (settings_.showMemoryUsage) {
        // The heap in use stands for what the code holds.
        const double kilobytes = static_cast<double>(mallinfo2().uordblks) / 1024;
        heap_->setText(fmt::format("L: {:.2f} KiB", kilobytes));
    }
    layout();
}

bool QZDebug::onKey(const engine::KeyEvent& event) {
    if (event.phase != engine::KeyPhase::Up) return false;
    engine::Display& display = core_.engine.display;
    if (event.keyName == settings_.wireframe) {
        display.setDrawMode(display.drawMode() == engine::DrawMode::Wireframe ? engine::DrawMode::Normal
                                                                              : engine::DrawMode::Wireframe);
        return true;
    }
    if (event.keyName == settings_.physicsHybrid) {
        display.setDrawMode(display.drawMode() == engine::DrawMode::Hybrid ? engine::DrawMode::Normal
                                                                           : engine::DrawMode::Hybrid);
        return true;
    }
    return false;
}

void QZDebug::onLineTouched() {
    ++touches_;
    lastTouch_ = core_.engine.clock.frameTime();
    if (touches_ < kTapsToToggle) return;
    touches_ = 0;
    line_->setVisible(!line_->isVisible());
}

}  // namespace qz
