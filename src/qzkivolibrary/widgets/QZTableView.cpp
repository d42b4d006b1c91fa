#include "qzkivolibrary/widgets/QZTableView.hpp"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/Engine.hpp"
#include "engine/display/Image.hpp"
#include "engine/display/NodeTween.hpp"
#include "engine/display/Shapes.hpp"
#include "qzkivolibrary/core/Assert.hpp"

namespace qz {
namespace {

constexpr double kHighlightDelay = 100;
constexpr double kTapDistance = 10;
constexpr double kFriction = 0.9;
constexpr double kStopSpeed = 0.01;
constexpr double kSettleTime = 400;
/// Units per ms, towards the start.
constexpr double kScrollBackSpeed = 100;

}  // namespace

void TableViewRow::highlight(bool on) const {
    if (!over_) return;
    over_->setVisible(on);
    if (default_) default_->setVisible(!on);
}

QZTableView::QZTableView(engine::Engine& engine, TableViewSelection& selection, TableViewParams params)
    : Group(engine.display), engine_(engine), selection_(selection), params_(std::move(params)) {
    if (!params_.callback) fail("QZTableView : a row needs a callback for its content");
    items_ = add<engine::Group>();
    setY(params_.top);
    viewSize_ = engine.display.screen().content.height - params_.top - params_.bottom;
    const auto count =
        std::min(static_cast<std::size_t>(std::ceil(viewSize_ / params_.rowSize)) + 2, params_.numEntries);
    for (std::size_t entry = 0; entry < count; ++entry) {
        rows_.push_back(newRow(entry, static_cast<double>(entry) * params_.rowSize));
    }
    restY_ = items_->y();
}

QZTableView::~QZTableView() = default;

std::shared_ptr<TableViewRow> QZTableView::newRow(std::size_t entry, double y) {
    auto row = items_->add<TableViewRow>();
    row->setPosition({0, y});
    const auto image = [&](const std::string& file) -> engine::NodePtr {
        if (file.empty()) return nullptr;
        auto texture = engine_.display.textures().load(file);
        if (!texture) fail("QZTableView : the row image {} could not be loaded", file);
        auto node =
            row->add<engine::Image>(std::move(texture), engine::Size{params_.bgWidth, params_.bgHeight});
        node->setAnchor({0, 0});
        node->setPosition({params_.offsetX, 0});
        return node;
    };
    row->default_ = image(params_.defaultImage);
    row->over_ = image(params_.overImage);
    if (row->over_) row->over_->setVisible(false);
    row->insert(params_.callback(entry));
    row->id_ = entry;
    if (params_.backgroundColor) {
        const engine::Box bounds = row->localBounds().value_or(engine::Box{});
        const auto background = std::make_shared<engine::Rect>(
            display(), engine::Size{std::max(bounds.width(), 1.0), std::max(bounds.height(), 1.0)});
        background->setAnchor({0, 0});
        background->setPosition({bounds.xMin, 0});
        background->setFillColor(*params_.backgroundColor);
        row->insert(0, *background);
    }
    row->touches_ = row->onTouch.listen([this, weak = std::weak_ptr(row)](const engine::TouchEvent& event) {
        const auto self = weak.lock();
        return self ? onRowTouch(self, event) : false;
    });
    return row;
}

void QZTableView::render(TableViewRow& row, std::size_t entry) const {
    row.children().back()->removeSelf();
    row.insert(params_.callback(entry));
    row.id_ = entry;
}

void QZTableView::recycle() {
    if (rows_.size() < 2) return;
    const double y = items_->y();
    const auto rowAt = [&](double top) {
        return static_cast<std::size_t>(std::max(0.0, std::round(top / params_.rowSize)));
    };
    if (rows_[rows_.size() - 2]->y() + params_.rowSize < viewSize_ - y) {
        while (rows_[rows_.size() - 2]->y() + params_.rowSize < viewSize_ - y && !showsLast()) {
            auto row = rows_.front();
            rows_.pop_front();
            row->setY(rows_.back()->y() + params_.rowSize);
            render(*row, rowAt(row->y()));
            rows_.push_back(std::move(row));
        }
    } else if (rows_.front()->y() > -y) {
        while (rows_.front()->y() > -y && !showsFirst()) {
            auto row = rows_.back();
            rows_.pop_back();
            row->setY(rows_.front()->y() - params_.rowSize);
            render(*row, rowAt(row->y()));
            rows_.push_front(std::move(row));
        }
    }
}

bool QZTableView::onRowTouch(const std::shared_ptr<TableViewRow>& self, const engine::TouchEvent& event) {
    TableViewRow& row = *self;
    const double now = engine_.clock.frameTime();
    switch (event.phase) {
        case engine::TouchPhase::Began:
            engine_.input.setFocus(row);
            row.isFocus_ = true;
            pressY_ = previousTouchY_ = event.point.y;
            velocity_ = 0;
            settle_ = {};
            glide_.reset();
            previousTime_ = now;
            previousY_.reset();
            speedMeasure_ = engine_.onEnterFrame.listen([this](double frame) {
                const double elapsed = frame - previousTime_;
                previousTime_ = frame;
                // A frame that took no time gives no speed.
                if (previousY_ && elapsed > 0) velocity_ = (items_->y() - *previousY_) / elapsed;
                previousY_ = items_->y();
            });
            if (row.over_) {
                pressed_ = self;
                pressTime_ = now;
                highlightDelay_ = engine_.onEnterFrame.listen([this](double frame) {
                    if (frame - pressTime_ <= kHighlightDelay) return;
                    if (const auto last = lastHighlighted_.lock()) last->highlight(false);
                    if (const auto pressed = pressed_.lock()) {
                        pressed->highlight(true);
                        lastHighlighted_ = pressed;
                    }
                    highlightDelay_.reset();
                });
            }
            return true;
        case engine::TouchPhase::Moved: {
            if (!row.isFocus_) return true;
            highlightDelay_.reset();
            if (row.over_ && !selection_.enabled) row.highlight(false);
            double step = event.point.y - previousTouchY_;
            previousTouchY_ = event.point.y;
            const double y = items_->y();
            if ((showsFirst() && y > params_.top) || (showsLast() && y < params_.bottom)) step /= 2;
            items_->setY(y + step);
            recycle();
            return true;
        }
        case engine::TouchPhase::Ended:
        case engine::TouchPhase::Cancelled: {
            lastTime_ = event.time;
            speedMeasure_.reset();
            startGlide();
            bool answer = true;
            const double travel = event.point.y - pressY_;
            if (row.contentBounds().contains(event.point) && std::abs(travel) < kTapDistance) {
                if (lastHighlighted_.lock() != self) {
                    row.highlight(true);
                    if (const auto last = lastHighlighted_.lock()) last->highlight(false);
                    lastHighlighted_ = self;
                }
                if (params_.onRelease) answer = params_.onRelease(event, row.id_);
            }
            if (row.over_ && !selection_.enabled) row.highlight(false);
            highlightDelay_.reset();
            engine_.input.clearFocus(row);
            row.isFocus_ = false;
            return answer;
        }
    }
    return true;
}

void QZTableView::scrollTo() {
    velocity_ = kScrollBackSpeed;
    lastTime_ = engine_.clock.frameTime();
    startGlide();
}

void QZTableView::startGlide() {
    glide_ = engine_.onEnterFrame.listen([this](double now) { glideFrame(now); });
}

void QZTableView::glideFrame(double now) {
    if (rows_.empty()) {
        glide_.reset();
        return;
    }
    bool last = false;
    if (std::abs(velocity_) < kStopSpeed) {
        velocity_ = 0;
        last = true;
    }
    const double elapsed = now - lastTime_;
    lastTime_ = now;
    velocity_ *= kFriction;
    items_->setY(std::floor(items_->y() + velocity_ * elapsed));
    recycle();

    const double y = items_->y();
    const double length = params_.rowSize * static_cast<double>(params_.numEntries);
    if (showsFirst() && y > 0) {
        settle(restY_);
    } else if (showsLast() && y < 0) {
        if (length > viewSize_ && y < viewSize_ - length - params_.rowSize / 2) {
            settle(std::ceil(viewSize_ - length));
        } else if (length < viewSize_) {
            settle(restY_);
        }
    }
    if (last) glide_.reset();
}

void QZTableView::settle(double to) {
    velocity_ = 0;
    glide_.reset();
    settle_ = engine_.tweens.start(*items_, engine::tracksTo(*items_, {.y = to}),
                                   {.time = kSettleTime, .transition = engine::easing::outQuad});
}

void QZTableView::cleanUp() {
    glide_.reset();
    highlightDelay_.reset();
    speedMeasure_.reset();
    settle_ = {};
    rows_.clear();
    removeChildren();
}

}  // namespace qz
