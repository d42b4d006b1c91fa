/*
 * Scrolls a long column of entries through a small pool of row objects. The column is first laid
 * out as slots, one for each entry or category header, and the rows show a run of consecutive
 * slots that shifts as the column moves. A touch drags the column and measures its speed, a glide
 * carries that speed on with friction, and a tween eases the column to rest. All three work on the
 * y of items_, which falls below 0 as the list scrolls on, and the rows and pinned headers are
 * then brought up to date from it.
 */
#include "qzkivolibrary/widgets/QZTableView.hpp"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/Engine.hpp"
#include "engine/display/Image.hpp"
#include "engine/display/NodeTween.hpp"
#include "engine/display/Shapes.hpp"
#include "engine/display/Text.hpp"
#include "qzkivolibrary/core/Assert.hpp"

namespace qz {
namespace {

// Milliseconds a press must outlast before its row lights up, so that a quick flick lights none.
constexpr double kHighlightDelay = 100;
// A release nearer than this to the press, measured vertically, is a tap: 9 units count, 10 do
// not.
constexpr double kTapDistance = 10;
// Applied once per frame, however long the frame is: a speed of 1 falls below kStopSpeed after 44
// frames.
constexpr double kFriction = 0.9;
constexpr double kStopSpeed = 0.01;
constexpr double kSettleTime = 400;
/// Units per ms, towards the start.
constexpr double kScrollBackSpeed = 100;
// The raspberry of the game's candy, and the plum of its outlines.
const engine::Color kHeaderBackground{198 / 255.0, 1 / 255.0, 92 / 255.0, 1};
const engine::Color kHeaderEdge{83 / 255.0, 1 / 255.0, 50 / 255.0, 1};

}  // namespace

// Without an image for the highlighted state nothing changes, so the normal background is not
// hidden with nothing to replace it.
void TableViewRow::highlight(bool on) const {
    if (!over_) return;
    over_->setVisible(on);
    if (default_) default_->setVisible(!on);
}

QZTableView::QZTableView(engine::Engine& engine, TableViewSelection& selection, TableViewParams params)
    : Group(engine.display), engine_(engine), selection_(selection), params_(std::move(params)) {
    if (!params_.callback) fail("QZTableView : a row needs a callback for its content");
    layOut();
    items_ = add<engine::Group>();
    setY(params_.top);
    viewSize_ = engine.display.screen().content.height - params_.top - params_.bottom;
    // Two rows more than fill the view, which gives recycle() some in reserve: a view of 400 with
    // rows of 60 gets 7 + 2 = 9. A column with fewer slots gets one row per slot, and an empty one
    // gets none.
    const auto count =
        std::min(static_cast<std::size_t>(std::ceil(viewSize_ / params_.rowSize)) + 2, slots_.size());
    for (std::size_t slot = 0; slot < count; ++slot) rows_.push_back(newRow(slot));
    restY_ = items_->y();
    // Added after items_, so the headers lie above the rows. They follow the order of categories_,
    // on which updateHeaders() relies.
    for (const auto& category : categories_) headers_.push_back(newHeader(category));
    updateHeaders();
    // A settling or scrolling column moves by a tween, which nothing else follows.
    follow_ = engine.onEnterFrame.listen([this](double) {
        recycle();
        updateHeaders();
    });
}

QZTableView::~QZTableView() = default;

// Fills slots_ from top to bottom, with y as the sum of the heights before it. With headers of 24
// and rows of 60, a category of two entries and then one of a single entry give 0, 24, 84, 144 and
// 168.
void QZTableView::layOut() {
    if (!params_.category) {
        for (std::size_t entry = 0; entry < params_.numEntries; ++entry) {
            slots_.push_back({.value = entry,
                              .y = static_cast<double>(entry) * params_.rowSize,
                              .height = params_.rowSize});
        }
        return;
    }
    std::vector<std::string> named = params_.order;
    std::vector<std::vector<std::size_t>> members(named.size());
    for (std::size_t entry = 0; entry < params_.numEntries; ++entry) {
        const std::string category = params_.category(entry);
        const auto found = std::ranges::find(named, category);
        // An index is kept because the push_back below may invalidate the iterator. For a new
        // category it equals the old size, which is the place its name and member list are about
        // to take.
        const auto at = static_cast<std::size_t>(found - named.begin());
        if (found == named.end()) {
            named.push_back(category);
            members.emplace_back();
        }
        members[at].push_back(entry);
    }
    double y = 0;
    for (std::size_t category = 0; category < named.size(); ++category) {
        // Drops a name in `order` that no entry has, and the repeat of a name given twice, since
        // the search stops at the first.
        if (members[category].empty()) continue;
        // The size before the push is the index the name gets on the next line, so header values
        // run from 0 without gaps.
        slots_.push_back({.header = true, .value = categories_.size(), .y = y, .height = params_.headerSize});
        categories_.push_back(named[category]);
        y += params_.headerSize;
        for (const std::size_t entry : members[category]) {
            slots_.push_back({.value = entry, .y = y, .height = params_.rowSize});
            y += params_.rowSize;
        }
    }
}

std::shared_ptr<engine::Group> QZTableView::newHeader(const std::string& category) {
    auto header = std::make_shared<engine::Group>(display());
    const double width =
        params_.bgWidth > 0 ? params_.bgWidth : engine_.display.screen().content.width - params_.offsetX;
    auto band = header->add<engine::Rect>(engine::Size{width, params_.headerSize});
    band->setAnchor({0, 0});
    band->setPosition({params_.offsetX, 0});
    band->setFillColor(params_.categoryBackground.value_or(kHeaderBackground));
    // A darker edge tells a header from the next one when it pushes it out.
    auto edge = header->add<engine::Rect>(engine::Size{width, 1});
    edge->setAnchor({0, 1});
    edge->setPosition({params_.offsetX, params_.headerSize});
    edge->setFillColor(kHeaderEdge);
    auto name = header->add<engine::Text>(
        engine::TextOptions{.text = category, .font = std::string(engine::Fonts::kDefaultBold)});
    name->setPosition({params_.offsetX + std::floor(name->contentWidth() / 2) + 20, params_.headerSize / 2});
    insert(*header);
    return header;
}

double QZTableView::positionOf(std::size_t entry) const {
    // Headers are passed over because their value counts categories: category 0 would otherwise
    // match entry 0.
    const auto found = std::ranges::find_if(
        slots_, [&](const TableViewSlot& slot) { return !slot.header && slot.value == entry; });
    if (found == slots_.end()) fail("QZTableView : there is no entry {}", entry);
    return found->y;
}

// A header gets an empty group, so that a row has a content child in either case, as render()
// expects.
engine::NodePtr QZTableView::contentOf(const TableViewSlot& slot) const {
    // The header itself is drawn above the rows; its place in the column stays clear for it.
    if (slot.header) return std::make_shared<engine::Group>(display());
    auto content = params_.callback(slot.value);
    if (!content) fail("QZTableView : the callback gave no content for entry {}", slot.value);
    return content;
}

// Builds the children in a fixed order: the plain background if there is one, the images, then the
// content. render() replaces the last child, so anything new must go in before the content.
std::shared_ptr<TableViewRow> QZTableView::newRow(std::size_t slot) {
    auto row = items_->add<TableViewRow>();
    row->setPosition({0, slots_[slot].y});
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
    row->insert(contentOf(slots_[slot]));
    row->id_ = slot;
    if (params_.backgroundColor) {
        // Measured once the images and the content are in. A row without bounds counts as an empty
        // box, and each side is then raised to at least 1.
        const engine::Box bounds = row->localBounds().value_or(engine::Box{});
        const auto background = std::make_shared<engine::Rect>(
            display(), engine::Size{std::max(bounds.width(), 1.0), std::max(bounds.height(), 1.0)});
        background->setAnchor({0, 0});
        background->setPosition({bounds.xMin, 0});
        background->setFillColor(*params_.backgroundColor);
        row->insert(0, *background);
    }
    row->setVisible(!slots_[slot].header);
    row->setHitTestable(slots_[slot].header);
    // The row owns this listener through touches_, so a strong pointer captured here would keep
    // the row alive for good.
    row->touches_ = row->onTouch.listen([this, weak = std::weak_ptr(row)](const engine::TouchEvent& event) {
        const auto self = weak.lock();
        return self ? onRowTouch(self, event) : false;
    });
    return row;
}

// `slot` must be a valid index; recycle() sees to that by checking showsFirst() or showsLast()
// before each call.
void QZTableView::render(TableViewRow& row, std::size_t slot) const {
    row.children().back()->removeSelf();
    row.insert(contentOf(slots_[slot]));
    row.id_ = slot;
    row.setY(slots_[slot].y);
    // A row in a header's place shows nothing of its own, but still takes the touches that drag the column.
    row.setVisible(!slots_[slot].header);
    row.setHitTestable(slots_[slot].header);
}

// Keeps the ids in rows_ consecutive: a row taken from one end gets the id next to that of the
// other end. The loops are needed because one fast frame can pass several rows.
void QZTableView::recycle() {
    // The unsigned size() - 2 below would wrap around.
    if (rows_.size() < 2) return;
    const double y = items_->y();
    const auto bottomOf = [&](const TableViewRow& row) { return row.y() + slots_[row.id_].height; };
    // viewSize_ - y is the bottom of the view in the column. With a view of 400 and rows 0 to 8 of
    // 60 each, row 7 ends at 480; at y = -81 the bottom is 481, so row 0 moves down to show slot
    // 9.
    if (bottomOf(*rows_[rows_.size() - 2]) < viewSize_ - y) {
        while (bottomOf(*rows_[rows_.size() - 2]) < viewSize_ - y && !showsLast()) {
            auto row = rows_.front();
            rows_.pop_front();
            render(*row, rows_.back()->id_ + 1);
            rows_.push_back(std::move(row));
        }
    } else if (rows_.front()->y() > -y) {
        // -y is the top of the view in the column. With rows 1 to 9 and y = -59, row 1 starts at
        // 60, beyond 59, so the last row moves up to show slot 0.
        while (rows_.front()->y() > -y && !showsFirst()) {
            auto row = rows_.back();
            rows_.pop_back();
            render(*row, rows_.front()->id_ - 1);
            rows_.push_front(std::move(row));
        }
    }
}

void QZTableView::updateHeaders() {
    // In the list's own coordinates the band starts at 0. A header waits there while its entries pass, until
    // the next one pushes it up and out.
    if (headers_.empty()) return;
    const double y = items_->y();
    std::size_t category = 0;
    for (const auto& slot : slots_) {
        if (!slot.header) continue;
        auto& header = *headers_[category];
        header.setY(std::max(y + slot.y, 0.0));
        if (category > 0) {
            // With headers of 24, a next header at 10 puts the one before it at 10 - 24 = -14.
            auto& previous = *headers_[category - 1];
            if (header.y() < previous.y() + params_.headerSize)
                previous.setY(header.y() - params_.headerSize);
        }
        ++category;
    }
}

bool QZTableView::onRowTouch(const std::shared_ptr<TableViewRow>& self, const engine::TouchEvent& event) {
    TableViewRow& row = *self;
    const double now = engine_.clock.frameTime();
    // A row in a header's place drags the column, but is never highlighted nor tapped.
    const bool header = slots_[row.id_].header;
    switch (event.phase) {
        case engine::TouchPhase::Began:
            engine_.input.setFocus(row);
            row.isFocus_ = true;
            pressY_ = previousTouchY_ = event.point.y;
            velocity_ = 0;
            // The touch takes the column over from a tween or a glide, which would otherwise
            // compete with the finger.
            settle_ = {};
            glide_.reset();
            previousTime_ = now;
            // With no earlier position, the first frame just records one. From the second on, 12
            // units in 16 ms give a speed of 0.75.
            previousY_.reset();
            speedMeasure_ = engine_.onEnterFrame.listen([this](double frame) {
                const double elapsed = frame - previousTime_;
                previousTime_ = frame;
                // A frame that took no time gives no speed.
                if (previousY_ && elapsed > 0) velocity_ = (items_->y() - *previousY_) / elapsed;
                previousY_ = items_->y();
            });
            if (row.over_ && !header) {
                pressed_ = self;
                pressTime_ = now;
                highlightDelay_ = engine_.onEnterFrame.listen([this](double frame) {
                    if (frame - pressTime_ <= kHighlightDelay) return;
                    // The old row goes dark first: if it is the pressed row itself, the other
                    // order would leave it dark.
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
            // A press that moves is a drag, so its pending highlight is dropped.
            highlightDelay_.reset();
            if (row.over_ && !selection_.enabled) row.highlight(false);
            double step = event.point.y - previousTouchY_;
            previousTouchY_ = event.point.y;
            const double y = items_->y();
            if ((showsFirst() && y > params_.top) || (showsLast() && y < params_.bottom)) step /= 2;
            items_->setY(y + step);
            recycle();
            updateHeaders();
            return true;
        }
        case engine::TouchPhase::Ended:
        case engine::TouchPhase::Cancelled: {
            lastTime_ = event.time;
            // The measuring ends before the glide starts, since both write velocity_. The glide
            // begins with the last speed measured.
            speedMeasure_.reset();
            startGlide();
            bool answer = true;
            const double travel = event.point.y - pressY_;
            if (!header && row.contentBounds().contains(event.point) && std::abs(travel) < kTapDistance) {
                // Skipped when holding has already lit this row, as turning off the last one would
                // then darken it.
                if (lastHighlighted_.lock() != self) {
                    row.highlight(true);
                    if (const auto last = lastHighlighted_.lock()) last->highlight(false);
                    lastHighlighted_ = self;
                }
                // The callback gets the entry and not the slot id, since headers take up slots
                // too. `self` keeps the row alive for the lines below even if the callback clears
                // rows_.
                if (params_.onRelease) answer = params_.onRelease(event, slots_[row.id_].value);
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
    // Without this, the first step would also cover the time since an earlier glide.
    lastTime_ = engine_.clock.frameTime();
    startGlide();
}

void QZTableView::scrollTo(double target, double time) {
    // With a view of 400, a length of 1000 and a rest at 0, the end is -600: a target of 250 moves
    // the column to -250, and one of 900 stops at -600. A column that fits the view stays at its
    // rest.
    const double end = length() > viewSize_ ? std::ceil(viewSize_ - length()) : restY_;
    settle(std::clamp(restY_ - target, std::min(end, restY_), restY_), time);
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
    // Decided before the move, so the frame that finds the speed spent still runs the end checks
    // below before the glide stops.
    if (std::abs(velocity_) < kStopSpeed) {
        velocity_ = 0;
        last = true;
    }
    const double elapsed = now - lastTime_;
    lastTime_ = now;
    velocity_ *= kFriction;
    // Rounded down to whole units: a speed of 0.5, slowed to 0.45, covers 7.2 in 16 ms and takes
    // the column from -100 to -93.
    items_->setY(std::floor(items_->y() + velocity_ * elapsed));
    recycle();
    updateHeaders();

    const double y = items_->y();
    const double length = this->length();
    if (showsFirst() && y > 0) {
        settle(restY_);
    } else if (showsLast() && y < 0) {
        // Up to half a row past the end is left alone. With a view of 400, a length of 1000 and
        // rows of 60, the end is -600 and easing back starts below -630.
        if (length > viewSize_ && y < viewSize_ - length - params_.rowSize / 2) {
            settle(std::ceil(viewSize_ - length));
        } else if (length < viewSize_) {
            settle(restY_);
        }
    }
    if (last) glide_.reset();
}

// The glide is dropped so that the tween alone moves the column.
void QZTableView::settle(double to, double time) {
    velocity_ = 0;
    glide_.reset();
    settle_ = engine_.tweens.start(*items_, engine::tracksTo(*items_, {.y = to}),
                                   {.time = time, .transition = engine::easing::outQuad});
}

// slots_ and items_ stay, so positionOf() and listItems() still answer afterwards. With rows_ and
// headers_ empty, recycle() and updateHeaders() return at once.
void QZTableView::cleanUp() {
    glide_.reset();
    highlightDelay_.reset();
    speedMeasure_.reset();
    settle_ = {};
    follow_.reset();
    rows_.clear();
    headers_.clear();
    removeChildren();
}

}  // namespace qz
