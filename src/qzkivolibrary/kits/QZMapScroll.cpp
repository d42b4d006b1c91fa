/*
 * Pans, flings, zooms and refocuses a content group behind a fixed window, and keeps a pair of
 * sliders in step with it. Touches on the hit area gather into a pending drag, which a frame
 * listener applies through moveGroup, the same clamped step that flings, slider drags and focus
 * moves use. A pinch goes through zoom instead, which rescales the content, closes gaps and
 * rebuilds the sliders. With an overlay, touches are counted there first and passed down once they
 * belong to the map. Setup depends on its order: the content is regrouped, the proportions
 * measured, the bars built from them, and touch control switched on at the end.
 */
#include "qzkivolibrary/kits/QZMapScroll.hpp"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/Engine.hpp"
#include "engine/display/NodeTween.hpp"
#include "engine/display/Shapes.hpp"
#include "qzkivolibrary/core/Assert.hpp"
#include "qzkivolibrary/ui/style/QZStyle.hpp"

namespace qz {
namespace {

// Applied once a frame, not per millisecond, so the length of a glide depends on the frame rate.
constexpr double kFriction = 0.9;
// Compared with squared finger distances: the distance itself has to grow by about 4.9 per cent
// (the square root of 1.1) for one step.
constexpr double kZoomSensitivity = 1.1;
constexpr double kZoomSpeed = 1.05;
constexpr double kFlingWindow = 250;  // ms
constexpr double kFlingStop = 0.25;   // units a ms
constexpr int kFocusSteps = 25;
constexpr double kDragThreshold = 0.000001;
constexpr double kEdgeBand = 5;
constexpr double kFadeInTime = 150;
constexpr double kFadeOutTime = 500;
constexpr double kFadeDelay = 500;

double squaredDistance(engine::Vec2 a, engine::Vec2 b) {
    const engine::Vec2 d = a - b;
    return d.x * d.x + d.y * d.y;
}

}  // namespace

// The engine, the style and the fling are kept as references and must outlive the map. borders_
// can read params_ because params_ is declared before it.
QZMapScroll::QZMapScroll(engine::Engine& engine, QZStyle& style, MapScrollFling& fling,
                         std::shared_ptr<engine::Group> content, MapScrollParams params)
    : engine_(engine),
      style_(style),
      fling_(fling),
      content_(std::move(content)),
      params_(std::move(params)),
      borders_(params_.borders) {}

QZMapScroll::~QZMapScroll() = default;

std::shared_ptr<QZMapScroll> QZMapScroll::addMapScrolling(engine::Engine& engine, QZStyle& style,
                                                          MapScrollFling& fling,
                                                          std::shared_ptr<engine::Group> content,
                                                          MapScrollParams params) {
    check(content != nullptr, "QZMapScroll : addMapScrolling - no content group");
    // The constructor is private, out of reach of make_shared. setUp runs once the shared pointer
    // owns the map, which weak_from_this in startFling relies on.
    std::shared_ptr<QZMapScroll> map(
        new QZMapScroll(engine, style, fling, std::move(content), std::move(params)));
    map->setUp();
    return map;
}

void QZMapScroll::setUp() {
    engine::Display& display = engine_.display;
    // Noted before the content moves into the scroll group, since that insertion changes its
    // parent.
    engine::Group* parent = content_->parent();

    // The content scales about its centre, without moving on the screen.
    const engine::Box before = content_->contentBounds();
    content_->setAnchor({0.5, 0.5});
    content_->setAnchorChildren(true);
    const engine::Box after = content_->contentBounds();
    // Undoes the shift that the new anchor caused: if the left edge went from 0 to -400, the
    // content moves by 400. The arithmetic in zoom relies on this centred anchor.
    content_->translate({before.xMin - after.xMin, before.yMin - after.yMin});

    scrollGroup_ = engine::makeNode<engine::Group>(display);
    // Added before the content so that it lies beneath: objects of the content come first, and the
    // rest of the window still takes touches. Being invisible, it has to be made hit-testable
    // explicitly.
    hitArea_ = scrollGroup_->add<engine::Rect>(borders_);
    hitArea_->setVisible(false);
    hitArea_->setHitTestable(true);
    scrollGroup_->insert(*content_);
    barGroup_ = engine::makeNode<engine::Group>(display);
    if (params_.mask) {
        engine::TexturePtr texture = display.textures().load(params_.mask->maskFile);
        check(texture != nullptr, "QZMapScroll : addMapScrolling - cant find the mask {}",
              params_.mask->maskFile);
        // The mask clips the scroll group only. The bars stand outside the window's edges, so they
        // go into an outer group where the mask can't cut them off.
        outerGroup_ = engine::makeNode<engine::Group>(display);
        outerGroup_->insert(*scrollGroup_);
        scrollGroup_->setMask(
            {.texture = std::move(texture), .position = {params_.mask->centerX, params_.mask->centerY}});
        outerGroup_->insert(*barGroup_);
    } else {
        scrollGroup_->insert(*barGroup_);
    }
    engine::Group& top = outerGroup_ ? *outerGroup_ : *scrollGroup_;
    // A content in no group yet goes where new nodes go, on top of the stage.
    (parent != nullptr ? *parent : display.stage()).insert(top);

    // Has to come before makeBars, because the slider lengths are taken from these proportions.
    measureProportions();
    makeBars(params_.customBarParams.value_or(kDefaultMapBarParams));

    if (params_.useOverlay) {
        // The view window, where the touch area lies too.
        overlay_ = scrollGroup_->add<engine::Rect>(borders_);
        overlay_->setVisible(false);
        overlay_->setHitTestable(true);
        // A strip 5 units wide inside each edge counts as outside for the overlay: with a window
        // from 0 to 400, a finger at x = 396 has left.
        const engine::Box onScreen = overlay_->contentBounds();
        edgeBand_ = {onScreen.xMin + kEdgeBand, onScreen.yMin + kEdgeBand, onScreen.xMax - kEdgeBand,
                     onScreen.yMax - kEdgeBand};
        overlayTouchesHandle_ =
            overlay_->onTouch.listen([this](const engine::TouchEvent& e) { return onOverlay(e); });
        // Also lowers the count for touches that end without the overlay hearing of it. A count
        // left too high would make the next single finger look like a second one. Returning false
        // leaves the event to other listeners.
        unhandledTouches_ = engine_.input.onTouch.listen([this](const engine::TouchEvent& e) {
            if (e.phase == engine::TouchPhase::Ended) {
                overlayTouches_ = std::max(overlayTouches_ - 1, 0);
                if (firstTouch_ && firstTouch_->id == e.id) firstTouch_.reset();
            }
            return false;
        });
        // Fingers held during a suspension may never report their end, so the counts start again
        // from zero.
        suspension_ = engine_.onApplication.listen([this](engine::ApplicationEvent event) {
            if (event == engine::ApplicationEvent::Suspend) resetMapScrollTouches();
        });
    }

    // Touch moves only add to pendingDrag_. Applying the sum here moves the content, the sliders
    // and the fade at most once a frame for dragging, however many touch events came in between.
    drag_ = engine_.onEnterFrame.listen([this](double /*time*/) {
        if (scrollGroup_->isRemoved()) {
            drag_ = {};
            return;
        }
        if (std::abs(pendingDrag_.x) + std::abs(pendingDrag_.y) > kDragThreshold) {
            moveGroup(pendingDrag_);
            pendingDrag_ = {};
        }
    });
    enableMapControl();
    zoomEnabled_ = true;
}

// Empty once the content is removed or has no extent of its own. Callers take that as the signal
// to stop, and moveGroup turns it into the false that ends a fling.
std::optional<engine::Box> QZMapScroll::bounds() const {
    if (content_->isRemoved() || !content_->localBounds()) return std::nullopt;
    return content_->contentBounds();
}

// The share of the content that the window shows: a window of 400 over a content of 800 gives 0.5.
// An empty content gives 1, which avoids a division by zero. Must be repeated after each change of
// scale.
void QZMapScroll::measureProportions() {
    const engine::Box b = content_->contentBounds();
    xProportion_ = b.width() > 0 ? borders_.width() / b.width() : 1;
    yProportion_ = b.height() > 0 ? borders_.height() / b.height() : 1;
}

// Bars.

engine::NodePtr QZMapScroll::newBarImage(const MapBarImage& image, bool bottom) {
    engine::NodePtr node = style_.newImage(image.image);
    check(node != nullptr, "QZMapScroll : addMapScrolling - the bar image gave nothing");
    const double w = node->contentWidth();
    const double h = node->contentHeight();
    if (bottom) {
        // The centre lies a full image height below the window: with the edge at 300 and a height
        // of 10 the image spans 305 to 315, before the offset. Along the edge it starts at the
        // window's left side.
        node->setPosition({borders_.xMin + w / 2 + image.xOffset, borders_.yMax + h + image.yOffset});
    } else {
        node->setPosition({borders_.xMax + w + image.xOffset, borders_.yMin + h / 2 + image.yOffset});
    }
    return node;
}

void QZMapScroll::makeBars(const MapBarParams& params) {
    const auto rgb = params.customSliderRGB.value_or(std::array<double, 3>{75, 75, 75});
    bars_ = {.size = params.width.value_or(10),
             .colour = {rgb[0] / 255, rgb[1] / 255, rgb[2] / 255, 1},
             .xOffset = params.xOffset.value_or(0),
             .yOffset = params.yOffset.value_or(0),
             .fade = params.fade.value_or(false)};
    const double s = bars_.size;
    const double w = borders_.width();
    const double h = borders_.height();

    // Without an image the bar is an invisible track. It is still needed, since the sliders take
    // their range and position from it.
    if (params.bottomBarBG) {
        bottomBar_ = barGroup_->insert(newBarImage(*params.bottomBarBG, true));
    } else {
        auto bar = barGroup_->add<engine::RoundedRect>(engine::Size{w, s}, s / 2);
        // Leaves half a bar's thickness free: with the edge at 300 and a size of 5, the centre is
        // at 305 and the bar spans 302.5 to 307.5.
        bar->setPosition({borders_.xMin + w / 2, borders_.yMax + s / 2 + bars_.yOffset + s / 2});
        bar->setVisible(false);
        bottomBar_ = bar;
        shouldShow_ = false;
    }
    if (params.sideBarBG) {
        sideBar_ = barGroup_->insert(newBarImage(*params.sideBarBG, false));
        // The side bar is handled last and so decides the state: unset with an image, false
        // without one, whatever the bottom bar chose.
        shouldShow_.reset();
    } else {
        auto bar = barGroup_->add<engine::RoundedRect>(engine::Size{s, h}, s / 2);
        bar->setPosition({borders_.xMax + s / 2 + bars_.xOffset + s / 2, borders_.yMin + h / 2});
        bar->setVisible(false);
        sideBar_ = bar;
        shouldShow_ = false;
    }
    makeSliders();
    if (params.customArrow) {
        bottomArrow_ = barGroup_->insert(style_.newImage(params.customArrow));
        check(bottomArrow_ != nullptr, "QZMapScroll : addMapScrolling - the arrow image gave nothing");
        bottomArrow_->setRotation(90);
        bottomArrow_->setPosition(bottomSlider_->position());
        sideArrow_ = barGroup_->insert(style_.newImage(params.customArrow));
        sideArrow_->setPosition(sideSlider_->position());
    }
    fade_ = bars_.fade;
    barsVisible_ = true;
}

// Builds both sliders from the content's present place and scale, so the proportions and the
// content's position must be final. A content 800 wide centred at 300, in a window centred at 200,
// gives relX = -0.125. On a bar of 400 the slider is then 200 long and sits 50 left of the bar's
// middle.
void QZMapScroll::makeSliders() {
    const double s = bars_.size;
    const engine::Box b = content_->contentBounds();
    const engine::Vec2 view = borders_.center();
    const double relX = b.width() > 0 ? (view.x - b.center().x) / b.width() : 0;
    const double relY = b.height() > 0 ? (view.y - b.center().y) / b.height() : 0;
    const double barWidth = bottomBar_->contentWidth();
    const double barHeight = sideBar_->contentHeight();

    // Just above the side bar, beneath the arrows.
    const std::size_t at = *barGroup_->indexOf(*sideBar_) + 1;
    auto bottom = engine::makeNode<engine::RoundedRect>(engine_.display,
                                                        engine::Size{xProportion_ * barWidth, s}, s / 2);
    bottom->setFillColor(bars_.colour);
    bottom->setPosition({bottomBar_->x() + relX * barWidth, bottomBar_->y()});
    auto side = engine::makeNode<engine::RoundedRect>(engine_.display,
                                                      engine::Size{s, yProportion_ * barHeight}, s / 2);
    side->setFillColor(bars_.colour);
    side->setPosition({sideBar_->x(), sideBar_->y() + relY * barHeight});
    barGroup_->insert(at, *bottom);
    barGroup_->insert(at + 1, *side);
    // New sliders take over the current visibility, so zooming doesn't bring back bars that were
    // hidden.
    bottom->setVisible(barsVisible_);
    side->setVisible(barsVisible_);
    bottomSlider_ = std::move(bottom);
    sideSlider_ = std::move(side);
}

// Moves the sliders against the content, scaled to the bar: 80 to the left on a content of 800
// shifts the slider of a 400 bar by 40 to the right. Expects the movement after clamping, or the
// sliders would drift away from the content.
void QZMapScroll::followContent(engine::Vec2 moved) {
    const engine::Box b = content_->contentBounds();
    if (moved.x != 0 && b.width() > 0) {
        bottomSlider_->translate({-moved.x / b.width() * bottomBar_->contentWidth(), 0});
        if (bottomArrow_) bottomArrow_->setX(bottomSlider_->x());
    }
    if (moved.y != 0 && b.height() > 0) {
        sideSlider_->translate({0, -moved.y / b.height() * sideBar_->contentHeight()});
        if (sideArrow_) sideArrow_->setY(sideSlider_->y());
    }
    if (fade_) restartFade();
}

// Called on every movement, so it must not restart a fade-in under way. fadingIn_ stays set until
// the timer fires, and each call pushes the timer back. The bars therefore start to fade 500 ms
// after the last movement and are gone 500 ms later.
void QZMapScroll::restartFade() {
    fadeOut_ = {};
    fadeTimer_ = {};
    if (!fadingIn_) {
        fadingIn_ = true;
        fadeIn_ = engine_.tweens.start(*barGroup_, engine::tracksTo(*barGroup_, {.alpha = 1}),
                                       {.time = kFadeInTime});
    }
    fadeTimer_ = engine_.timers.after(kFadeDelay, [this] {
        fadeOut_ = engine_.tweens.start(*barGroup_, engine::tracksTo(*barGroup_, {.alpha = 0}),
                                        {.time = kFadeOutTime});
        fadeIn_ = {};
        fadingIn_ = false;
    });
}

// The sliders always return, the bars behind them only when shouldShow_ is true; unset counts as
// no.
void QZMapScroll::showBars() {
    if (shouldShow_ == true) {
        bottomBar_->setVisible(true);
        sideBar_->setVisible(true);
    }
    bottomSlider_->setVisible(true);
    sideSlider_->setVisible(true);
    barsVisible_ = true;
}

void QZMapScroll::hideBars() {
    if (shouldShow_ != true) {
        bottomBar_->setVisible(false);
        sideBar_->setVisible(false);
    }
    bottomSlider_->setVisible(false);
    sideSlider_->setVisible(false);
    barsVisible_ = false;
}

// The listeners belong to the present slider nodes. zoom replaces those nodes and calls this
// again, otherwise the new sliders would ignore touches.
void QZMapScroll::enableBarControl() {
    barControl_ = true;
    bottomSliderTouches_ =
        bottomSlider_->onTouch.listen([this](const engine::TouchEvent& e) { return onSlider(e, true); });
    sideSliderTouches_ =
        sideSlider_->onTouch.listen([this](const engine::TouchEvent& e) { return onSlider(e, false); });
}

void QZMapScroll::disableBarControl() {
    barControl_ = false;
    bottomSliderTouches_ = {};
    sideSliderTouches_ = {};
}

bool QZMapScroll::onSlider(const engine::TouchEvent& event, bool bottom) {
    engine::Node& slider = bottom ? *bottomSlider_ : *sideSlider_;
    const double along = bottom ? event.point.x : event.point.y;
    if (event.phase == engine::TouchPhase::Began) {
        touchPoint_ = event.point;
        // Keeps the finger's moves coming to the slider even when it slips off the narrow bar.
        engine_.input.setFocus(slider, event.id);
    } else if (event.phase == engine::TouchPhase::Moved) {
        if (!touchPoint_) touchPoint_ = event.point;
        const double noted = bottom ? touchPoint_->x : touchPoint_->y;
        if (bottom) {
            // Turns slider distance into content distance: with a proportion of 0.5, dragging the
            // slider 20 to the right moves the content 40 to the left.
            moveGroup({-(along - noted) / xProportion_, 0});
        } else {
            moveGroup({0, -(along - noted) / yProportion_});
        }
        touchPoint_ = event.point;
    } else {
        touchPoint_.reset();
        engine_.input.clearFocus(event.id);
    }
    return true;
}

// Movement.

bool QZMapScroll::moveGroup(engine::Vec2 offset) {
    const auto b = bounds();
    if (!b) return false;
    const engine::Box& s = borders_;
    auto clamp = [](double d, double low, double high, double viewLow, double viewHigh) {
        // With the left edge at -100 and the window starting at 0, an offset of 150 is cut to 100.
        if (d > 0 && low + d >= viewLow) {
            d = viewLow - low;
        } else if (d < 0 && high + d <= viewHigh) {
            d = viewHigh - high;
        }
        // Holds a content still that is smaller than the window: spanning 20 to 80 in a window of
        // 0 to 100, an offset of 10 first becomes -20 and then 0 here.
        if ((low > viewLow && d > 0) || (high < viewHigh && d < 0)) d = 0;
        return d;
    };
    const engine::Vec2 d{clamp(offset.x, b->xMin, b->xMax, s.xMin, s.xMax),
                         clamp(offset.y, b->yMin, b->yMax, s.yMin, s.yMax)};
    content_->translate(d);
    offset_ += d;
    followContent(d);
    return true;
}

void QZMapScroll::fixPosition() {
    const auto b = bounds();
    if (!b) return;
    const engine::Box& s = borders_;
    auto correct = [this](engine::Vec2 d) {
        content_->translate(d);
        offset_ += d;
        followContent(d);
    };
    if (b->xMin > s.xMin) correct({s.xMin - b->xMin, 0});
    if (b->xMax < s.xMax) correct({s.xMax - b->xMax, 0});
    if (b->yMin > s.yMin) correct({0, s.yMin - b->yMin});
    if (b->yMax < s.yMax) correct({0, s.yMax - b->yMax});
}

// For a window of 400 by 300 and a content of 800 by 400 the ratios are 0.5 and 0.75. The larger
// keeps both axes covered; limitByLargerSide takes the smaller, which leaves a gap in height. The
// content must have an extent, which zoom checks first.
double QZMapScroll::getMaxZoomOut() const {
    const engine::Box b = content_->contentBounds();
    const double rx = borders_.width() / b.width();
    const double ry = borders_.height() / b.height();
    return params_.zoom.limitByLargerSide ? std::min(rx, ry) : std::max(rx, ry);
}

void QZMapScroll::zoom(double scale) {
    // A content without extent has no scale to keep within the view.
    const auto bounded = bounds();
    if (!bounded || bounded->width() <= 0 || bounded->height() <= 0) return;
    const engine::Box b = *bounded;
    const engine::Vec2 view = borders_.center();
    // The content's distance from the window's centre, in half-widths and half-heights, taken
    // before the scale changes.
    const engine::Vec2 relative{(content_->x() - view.x) / (b.width() / 2),
                                (content_->y() - view.y) / (b.height() / 2)};

    const double floor = getMaxZoomOut();
    auto limit = [&](double current) {
        // The floor is relative to the current scale. A content too small for the window has a
        // floor above 1, so even zooming out enlarges it, unless the largest scale, applied last,
        // forbids it.
        double next = std::max(current * scale, current * floor);
        if (params_.zoom.min) next = std::max(next, *params_.zoom.min);
        if (params_.zoom.max) next = std::min(next, *params_.zoom.max);
        return next;
    };
    content_->setScale({limit(content_->xScale()), limit(content_->yScale())});
    const engine::Box scaled = content_->contentBounds();
    // Scales the distance from the window's centre along with the content. At 100 from the centre
    // and 800 wide, relative.x is 0.25; growing to 840 moves the right edge by 20, so the content
    // shifts by 5, to 105.
    content_->translate({relative.x * (scaled.xMax - b.xMax), relative.y * (scaled.yMax - b.yMax)});
    fixPosition();

    // Follows fixPosition, because the new sliders are placed from the corrected position. The old
    // ones had to exist until then, as fixPosition still moves them.
    measureProportions();
    bottomSlider_->removeSelf();
    sideSlider_->removeSelf();
    makeSliders();
    if (bottomArrow_) {
        bottomArrow_->setPosition(bottomSlider_->position());
        bottomArrow_->toFront();
        sideArrow_->setPosition(sideSlider_->position());
        sideArrow_->toFront();
    }
    if (barControl_) enableBarControl();
    if (fade_) restartFade();
}

// Focus moves.

void QZMapScroll::focusOnItem(const engine::Node& item, std::function<void(const MapFocusResult&)> callback) {
    // The position is read as a point in the content's own coordinates, which fits an item placed
    // directly in the content.
    focusOnPoint(item.position(), std::move(callback));
}

void QZMapScroll::focusOnPoint(engine::Vec2 point, std::function<void(const MapFocusResult&)> callback) {
    if (!bounds()) return;
    const engine::Vec2 target = borders_.center();
    // A fixed screen distance per frame: a point 250 to the right of the centre gives steps of
    // -10. Whatever the clamping takes from a step isn't made up later.
    const engine::Vec2 step = (target - content_->localToContent(point)) / kFocusSteps;
    // Must precede the two lines below. The running move has switched the controls off, and
    // stopping it restores them; noting them earlier would record them as off and leave them off
    // for good.
    if (focus_.active()) stopFocusMove(true);

    focusRestoresMap_ = mapControl_;
    focusRestoresBars_ = barControl_;
    disableMapControl();
    disableBarControl();
    focusCallback_ = std::move(callback);
    int steps = 0;
    focus_ = engine_.onEnterFrame.listen([this, step, point, steps](double /*time*/) mutable {
        // A removed content ends the move without calling the callback.
        if (!bounds()) {
            focus_ = {};
            focusCallback_ = {};
            return;
        }
        moveGroup(step);
        ++steps;
        if (steps >= kFocusSteps || content_->position() == -point) stopFocusMove(false);
    });
}

void QZMapScroll::stopFocusMove(bool cancelled) {
    focus_ = {};
    if (focusRestoresBars_) enableBarControl();
    if (focusRestoresMap_) enableMapControl();
    // The callback is taken out and called last, when the move is over and the controls are back,
    // so it can start another focus move without that one being overwritten.
    if (auto callback = std::exchange(focusCallback_, {})) callback({.cancelled = cancelled});
}

// Touches.

void QZMapScroll::enableMapControl() {
    mapControl_ = true;
    hitAreaTouches_ = hitArea_->onTouch.listen([this](const engine::TouchEvent& e) { return onHitArea(e); });
}

void QZMapScroll::disableMapControl() {
    mapControl_ = false;
    hitAreaTouches_ = {};
}

void QZMapScroll::resetMapScrollTouches() {
    overlayTouches_ = 0;
    firstTouch_.reset();
    numTouches_ = 0;
    touches_.clear();
}

// Also serves a finger that is first noticed while moving. Taking its present point as the start
// keeps the content from jumping, and the focus keeps its later events coming here.
void QZMapScroll::began(const engine::TouchEvent& event) {
    touchPoint_ = event.point;
    gestureStart_ = GestureStart{event.time, event.point};
    engine_.input.setFocus(*hitArea_, event.id);
    stopFling();
    ++numTouches_;
    touches_[event.id] = event;
}

void QZMapScroll::release(engine::TouchId id) {
    numTouches_ = std::max(numTouches_ - 1, 0);
    touches_.erase(id);
}

bool QZMapScroll::onHitArea(const engine::TouchEvent& event) {
    using engine::TouchPhase;
    if (event.phase == TouchPhase::Began) {
        began(event);
    } else if (event.phase == TouchPhase::Moved && numTouches_ < 2) {
        if (touches_.contains(event.id)) {
            stopFling();
            if (!touchPoint_) touchPoint_ = event.point;
            if (!gestureStart_) gestureStart_ = GestureStart{event.time, event.point};
            pendingDrag_ += event.point - *touchPoint_;
            touchPoint_ = event.point;
        } else {
            began(event);
        }
    } else if (event.phase == TouchPhase::Moved && zoomEnabled_) {
        pinch(event);
    } else if (numTouches_ >= 2) {
        release(event.id);
        // Makes the remaining finger start afresh. If the second finger came down at 300 and the
        // first now moves at 101, the old point would throw the content 199 to the left.
        touchPoint_.reset();
        if (event.phase == TouchPhase::Ended && overlay_) overlay_->dispatchTouch(event);
    } else if (event.phase == TouchPhase::Ended && numTouches_ == 1) {
        if (gestureStart_) {
            // Only a whole gesture shorter than 250 ms flings: 120 units in 200 ms give a speed of
            // 0.6 units a ms. The test for more than 0 guards the division.
            const double duration = event.time - gestureStart_->time;
            if (duration > 0 && duration < kFlingWindow)
                startFling((event.point - gestureStart_->point) / duration);
        }
        release(event.id);
        touchPoint_.reset();
        gestureStart_.reset();
        engine_.input.clearFocus(event.id);
        // The hit area holds the focus, so the overlay has to be told of the end to lower its own
        // count. onOverlay never passes an end back, so this can't loop.
        if (overlay_) overlay_->dispatchTouch(event);
    } else if (event.phase == TouchPhase::Cancelled) {
        release(event.id);
        touchPoint_.reset();
        gestureStart_.reset();
        if (numTouches_ == 0) engine_.input.clearFocus(event.id);
    }
    return true;
}

// Measures the first two touches in id order; further fingers don't count. With 200 between them
// the reference is 40000: zooming in starts above 44000, at about 210 apart, and zooming out below
// about 36364, at about 191. The reference moves on only with a zoom step, so a slow pinch adds
// up.
void QZMapScroll::pinch(const engine::TouchEvent& event) {
    touches_[event.id] = event;
    if (touches_.size() < 2) return;
    auto first = touches_.begin();
    const double d = squaredDistance(first->second.point, std::next(first)->second.point);
    if (!pinchReference_) {
        pinchReference_ = d;
    } else if (*pinchReference_ * kZoomSensitivity < d) {
        zoom(kZoomSpeed);
        pinchReference_ = d;
    } else if (d * kZoomSensitivity < *pinchReference_) {
        zoom(2 - kZoomSpeed);
        pinchReference_ = d;
    }
}

// Starts the shared fling in place of any other. A speed of 0.6 falls by a tenth per frame and
// drops below 0.25 on both axes after nine moves.
void QZMapScroll::startFling(engine::Vec2 speed) {
    std::optional<double> last;
    fling_.frames =
        engine_.onEnterFrame.listen([this, weak = weak_from_this(), speed, last](double time) mutable {
            const auto self = weak.lock();
            if (!self) {
                fling_.frames = {};
                return;
            }
            // The first frame only supplies a time to measure from, since the distance is speed
            // times the time between frames.
            if (!last) {
                last = time;
                return;
            }
            const bool moved = moveGroup(speed * (time - *last));
            speed = speed * kFriction;
            last = time;
            if (!moved || (std::abs(speed.x) < kFlingStop && std::abs(speed.y) < kFlingStop))
                fling_.frames = {};
        });
}

bool QZMapScroll::onOverlay(const engine::TouchEvent& event) {
    using engine::TouchPhase;
    if (overlayTouches_ >= 2 && event.phase != TouchPhase::Ended) {
        passOn(event);
        return true;
    }
    if (overlayTouches_ == 1 && event.phase == TouchPhase::Began) {
        overlayTouches_ = 2;
        // The first finger may so far have gone only to the map's objects. Replaying it lets the
        // hit area count two fingers and pinch. If the hit area already holds a touch, a replay
        // would count it twice.
        if (numTouches_ == 0 && firstTouch_) passOn(*firstTouch_);
        passOn(event);
        return true;
    }
    if (event.phase == TouchPhase::Began && overlayTouches_ == 0) {
        // A lone finger is noted and let through, so the objects beneath can react to it.
        overlayTouches_ = 1;
        firstTouch_ = event;
        return false;
    }
    if (event.phase == TouchPhase::Ended) {
        overlayTouches_ = std::max(overlayTouches_ - 1, 0);
        if (overlayTouches_ == 0) firstTouch_.reset();
        return false;
    }
    if (event.phase == TouchPhase::Moved) {
        const engine::Vec2 p = event.point;
        if (p.x >= edgeBand_.xMax || p.x <= edgeBand_.xMin || p.y >= edgeBand_.yMax ||
            p.y <= edgeBand_.yMin) {
            // Counts the finger as gone at the edge, as its end may happen outside the window. If
            // it comes back, the next move counts it again below.
            overlayTouches_ = std::max(overlayTouches_ - 1, 0);
            if (firstTouch_ && firstTouch_->id == event.id) firstTouch_.reset();
            return false;
        }
        if (overlayTouches_ == 0) {
            overlayTouches_ = 1;
            firstTouch_ = event;
        }
        // A single moving finger also reaches the hit area, which takes the unknown touch as a new
        // one; this is how panning with one finger begins under an overlay.
        passOn(event);
        return false;
    }
    return false;
}

void QZMapScroll::passOn(const engine::TouchEvent& event) {
    // Only the copy gets the hit area as its target, so the event the overlay received stays as it
    // was.
    engine::TouchEvent copy = event;
    copy.target = hitArea_.get();
    hitArea_->dispatchTouch(copy);
}

}  // namespace qz
