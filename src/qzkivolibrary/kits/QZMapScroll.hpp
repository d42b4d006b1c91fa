#pragma once

#include <array>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "engine/base/Handle.hpp"
#include "engine/display/Group.hpp"
#include "engine/display/Touch.hpp"
#include "engine/time/Timers.hpp"
#include "engine/time/Tweens.hpp"
#include "qzkivolibrary/ui/style/ImageStyles.hpp"

namespace engine {
class Engine;
class Rect;
}  // namespace engine

namespace qz {

class QZStyle;

/// An image shown as a bar, centred on its place, moved by the offsets.
struct MapBarImage {
    ImageSource image{};
    double xOffset = 0;
    double yOffset = 0;
};

/// The look of a map's scroll bars. A key missing from the parameters in use takes its fallback: a width
/// of 10, the colour {75, 75, 75}, offsets of 0 and no fading.
struct MapBarParams {
    std::optional<double> width{};  ///< of the bars and sliders
    /// Red, green and blue, from 0 to 255.
    std::optional<std::array<double, 3>> customSliderRGB{};
    /// Extra distance of a bar without an image from the window's right (bottom) edge.
    std::optional<double> xOffset{};
    std::optional<double> yOffset{};
    std::optional<bool> fade{};  ///< the bars fade out while the map is still
    ImageSource customArrow{};   ///< rides on each slider; turned upright on the bottom one
    std::optional<MapBarImage> bottomBarBG{};
    std::optional<MapBarImage> sideBarBG{};
};

/// What a map's bars look like when it is given no bar parameters.
inline const MapBarParams kDefaultMapBarParams{.width = 5,
                                               .customSliderRGB = std::array<double, 3>{175, 175, 175},
                                               .xOffset = 0,
                                               .yOffset = 0,
                                               .fade = true};

struct MapMaskParams {
    std::string maskFile;  ///< clips the view
    double centerX = 0;
    double centerY = 0;
};

/// Absolute scales; with only a largest scale, `{.max = 2}`.
struct MapZoomParams {
    std::optional<double> max{};  ///< wins over every other limit
    std::optional<double> min{};
    /// Lets the content zoom out until it covers the view on one axis only.
    bool limitByLargerSide = false;
};

struct MapScrollParams {
    /// The view window, in screen coordinates.
    engine::Box borders{};
    /// Replaces `kDefaultMapBarParams` as a whole.
    std::optional<MapBarParams> customBarParams{};
    std::optional<MapMaskParams> mask{};
    MapZoomParams zoom{};
    /// Lets the map's own objects take single touches while a second finger makes a map gesture.
    bool useOverlay = false;
};

/// The one fling that every map scroll of the application shares: a new one replaces it, and a touch on any
/// map stops it.
struct MapScrollFling {
    engine::Handle frames;
};

struct MapFocusResult {
    bool cancelled = false;  ///< another focus move took its place
};

/// A large map that the player pans, flings and pinches inside a view window, with scroll bars that fade when
/// the map is still. It adopts a filled content group, whose parent has the screen's coordinates, and wraps
/// it in a scroll group: a touch area beneath the content, the bars above it, and optionally a mask and a
/// touch overlay. Every movement is clamped so that the content keeps covering the view along each axis on
/// which it is large enough.
class QZMapScroll final : public std::enable_shared_from_this<QZMapScroll> {
public:
    [[nodiscard]] static std::shared_ptr<QZMapScroll> addMapScrolling(engine::Engine& engine, QZStyle& style,
                                                                      MapScrollFling& fling,
                                                                      std::shared_ptr<engine::Group> content,
                                                                      MapScrollParams params);
    QZMapScroll(const QZMapScroll&) = delete;
    QZMapScroll& operator=(const QZMapScroll&) = delete;
    ~QZMapScroll();

    /// Multiplies the content's scale within the limits, keeping what lies under the view's centre in place.
    void zoom(double scale);
    /// The factor by which the scale can shrink before the content stops covering the view.
    [[nodiscard]] double getMaxZoomOut() const;
    /// Brings the content's point to the view's centre in 25 frames, as far as the clamping allows.
    void focusOnPoint(engine::Vec2 point, std::function<void(const MapFocusResult&)> callback = {});
    /// The item's position in the content group.
    void focusOnItem(const engine::Node& item, std::function<void(const MapFocusResult&)> callback = {});
    [[nodiscard]] bool isFocusMoving() const { return focus_.active(); }

    void canZoom(bool enabled) { zoomEnabled_ = enabled; }
    void enableMapControl();
    void disableMapControl();
    /// Lets the sliders be dragged to scroll the map.
    void enableBarControl();
    void disableBarControl();
    /// Bars come back only when `barsShouldShow` is true.
    void showBars();
    void hideBars();
    void setBarsShouldShow(std::optional<bool> shouldShow) { shouldShow_ = shouldShow; }
    /// Forgets every held touch, on the overlay and on the touch area.
    void resetMapScrollTouches();

    /// Moves the content, clamped to the view; false once the content has been removed.
    bool moveGroup(engine::Vec2 offset);
    /// Moves a content that shows a gap at a side of the view back onto it.
    void fixPosition();

    [[nodiscard]] engine::Group& content() const { return *content_; }
    [[nodiscard]] engine::Group& scrollGroup() const { return *scrollGroup_; }
    [[nodiscard]] engine::Rect& hitArea() const { return *hitArea_; }
    /// Null without an overlay.
    [[nodiscard]] engine::Rect* overlay() const { return overlay_.get(); }
    [[nodiscard]] engine::Group& barGroup() const { return *barGroup_; }
    [[nodiscard]] engine::Node& bottomBar() const { return *bottomBar_; }
    [[nodiscard]] engine::Node& sideBar() const { return *sideBar_; }
    [[nodiscard]] engine::Node& bottomSlider() const { return *bottomSlider_; }
    [[nodiscard]] engine::Node& sideSlider() const { return *sideSlider_; }
    /// Null without a custom arrow.
    [[nodiscard]] engine::Node* bottomArrow() const { return bottomArrow_.get(); }
    [[nodiscard]] engine::Node* sideArrow() const { return sideArrow_.get(); }
    [[nodiscard]] const engine::Box& scrollBorders() const { return borders_; }
    /// The movement applied so far.
    [[nodiscard]] engine::Vec2 offset() const { return offset_; }
    [[nodiscard]] double xProportion() const { return xProportion_; }
    [[nodiscard]] double yProportion() const { return yProportion_; }
    [[nodiscard]] bool mapControl() const { return mapControl_; }
    [[nodiscard]] bool barControl() const { return barControl_; }
    [[nodiscard]] bool zoomEnabled() const { return zoomEnabled_; }
    [[nodiscard]] bool barsVisible() const { return barsVisible_; }
    [[nodiscard]] bool fadeEnabled() const { return fade_; }
    [[nodiscard]] int numTouches() const { return numTouches_; }
    [[nodiscard]] int overlayTouches() const { return overlayTouches_; }

private:
    struct Bars {
        double size = 10;
        engine::Color colour;
        double xOffset = 0;
        double yOffset = 0;
        bool fade = false;
    };
    struct GestureStart {
        double time = 0;
        engine::Vec2 point;
    };

    QZMapScroll(engine::Engine& engine, QZStyle& style, MapScrollFling& fling,
                std::shared_ptr<engine::Group> content, MapScrollParams params);
    void setUp();
    void makeBars(const MapBarParams& params);
    [[nodiscard]] engine::NodePtr newBarImage(const MapBarImage& image, bool bottom);
    void makeSliders();
    void followContent(engine::Vec2 moved);
    void restartFade();
    void measureProportions();
    [[nodiscard]] std::optional<engine::Box> bounds() const;

    bool onHitArea(const engine::TouchEvent& event);
    void began(const engine::TouchEvent& event);
    void release(engine::TouchId id);
    void pinch(const engine::TouchEvent& event);
    void startFling(engine::Vec2 speed);
    void stopFling() { fling_.frames = {}; }
    bool onOverlay(const engine::TouchEvent& event);
    void passOn(const engine::TouchEvent& event);
    bool onSlider(const engine::TouchEvent& event, bool bottom);
    void stopFocusMove(bool cancelled);

    engine::Engine& engine_;
    QZStyle& style_;
    MapScrollFling& fling_;
    std::shared_ptr<engine::Group> content_;
    MapScrollParams params_;
    engine::Box borders_;
    Bars bars_;

    std::shared_ptr<engine::Group> outerGroup_;  // with a mask
    std::shared_ptr<engine::Group> scrollGroup_;
    std::shared_ptr<engine::Rect> hitArea_;
    std::shared_ptr<engine::Rect> overlay_;
    std::shared_ptr<engine::Group> barGroup_;
    engine::NodePtr bottomBar_;
    engine::NodePtr sideBar_;
    engine::NodePtr bottomSlider_;
    engine::NodePtr sideSlider_;
    engine::NodePtr bottomArrow_;
    engine::NodePtr sideArrow_;
    std::optional<bool> shouldShow_;

    engine::Vec2 offset_;
    double xProportion_ = 1;
    double yProportion_ = 1;
    bool mapControl_ = false;
    bool barControl_ = false;
    bool zoomEnabled_ = false;
    bool barsVisible_ = true;
    bool fade_ = false;

    // Touches on the touch area.
    std::optional<engine::Vec2> touchPoint_;
    std::optional<GestureStart> gestureStart_;
    std::optional<double> pinchReference_;
    engine::Vec2 pendingDrag_;
    int numTouches_ = 0;
    std::map<engine::TouchId, engine::TouchEvent> touches_;
    engine::Handle hitAreaTouches_;
    engine::Handle drag_;
    engine::Handle bottomSliderTouches_;
    engine::Handle sideSliderTouches_;

    // The overlay.
    int overlayTouches_ = 0;
    std::optional<engine::TouchEvent> firstTouch_;
    engine::Box edgeBand_;
    engine::Handle overlayTouchesHandle_;
    engine::Handle unhandledTouches_;
    engine::Handle suspension_;

    // The fade of the bars.
    engine::Tween fadeIn_;
    engine::Tween fadeOut_;
    bool fadingIn_ = false;
    engine::Timer fadeTimer_;

    // A focus move.
    engine::Handle focus_;
    std::function<void(const MapFocusResult&)> focusCallback_;
    bool focusRestoresMap_ = false;
    bool focusRestoresBars_ = false;
};

}  // namespace qz
