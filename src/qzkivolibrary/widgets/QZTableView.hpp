#pragma once

#include <cstddef>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/base/Color.hpp"
#include "engine/base/Handle.hpp"
#include "engine/display/Group.hpp"
#include "engine/display/Touch.hpp"
#include "engine/time/Tweens.hpp"

namespace engine {
class Engine;
}

namespace qz {

/// What every table view shares: once one turns selection on, every later one has it too.
struct TableViewSelection {
    bool enabled = false;
};

/// A table view's entries, by index from 0.
struct TableViewParams {
    std::size_t numEntries = 0;
    /// The content of a row that shows the entry.
    std::function<engine::NodePtr(std::size_t entry)> callback{};
    /// The files of a row's normal and highlighted backgrounds, at `bgWidth` by `bgHeight`.
    std::string defaultImage{};
    std::string overImage{};
    double bgWidth = 0;
    double bgHeight = 0;
    /// A tap on a row. Its answer is that of the touch, true when absent.
    std::function<bool(const engine::TouchEvent& event, std::size_t entry)> onRelease{};
    double top = 20;
    double bottom = 48;
    double offsetX = 0;
    double rowSize = 60;
    std::optional<engine::Color> backgroundColor{};

    /// The category of an entry. With it, the entries are grouped under a header for each category: first
    /// those of `order`, then the others in the order the entries bring them. A category of no entry shows
    /// no header.
    std::function<std::string(std::size_t entry)> category{};
    std::vector<std::string> order{};
    /// The band behind a category header's name; raspberry when absent.
    std::optional<engine::Color> categoryBackground{};
    double headerSize = 24;
};

/// A place in the column: an entry, or the header of a category.
struct TableViewSlot {
    bool header = false;
    std::size_t value = 0;  ///< the entry, or the category in `TableView::categories()`
    double y = 0;
    double height = 0;
};

/// One row object, which shows one entry after another as the table scrolls.
class TableViewRow final : public engine::Group {
public:
    using Group::Group;

    /// The place in the column that the row shows.
    [[nodiscard]] std::size_t id() const { return id_; }
    [[nodiscard]] bool isHighlighted() const { return over_ && over_->isVisible(); }

private:
    friend class QZTableView;

    void highlight(bool on) const;

    std::size_t id_ = 0;
    engine::NodePtr default_;
    engine::NodePtr over_;
    bool isFocus_ = false;
    engine::Handle touches_;
};

/// A column of entries shown on a few recycled rows: dragged, gliding on at the speed of the drag, easing
/// back at its ends, highlighting a row held down and reporting taps.
class QZTableView final : public engine::Group {
public:
    QZTableView(engine::Engine& engine, TableViewSelection& selection, TableViewParams params);
    ~QZTableView() override;

    /// Glides back to the first entries and settles there.
    void scrollTo();
    /// Brings the column's point `target` units from its start to the top of the band, in `time` ms with an
    /// easing out, held to where the column can go.
    void scrollTo(double target, double time = 400);
    /// How far from the column's start an entry lies.
    [[nodiscard]] double positionOf(std::size_t entry) const;
    /// Keeps a tapped row highlighted, in this and every later table view.
    void enableSelected() { selection_.enabled = true; }
    /// Stops every motion and removes the rows.
    void cleanUp();

    [[nodiscard]] engine::Group& listItems() const { return *items_; }
    [[nodiscard]] const std::deque<std::shared_ptr<TableViewRow>>& rows() const { return rows_; }
    [[nodiscard]] double viewSize() const { return viewSize_; }
    [[nodiscard]] std::size_t numRender() const { return rows_.size(); }
    [[nodiscard]] bool isGliding() const { return glide_.active(); }
    [[nodiscard]] double velocity() const { return velocity_; }
    [[nodiscard]] const std::vector<TableViewSlot>& slots() const { return slots_; }
    [[nodiscard]] const std::vector<std::string>& categories() const { return categories_; }
    /// One header per category, held at the top of the band while its entries pass beneath it.
    [[nodiscard]] const std::vector<std::shared_ptr<engine::Group>>& categoryHeaders() const {
        return headers_;
    }

private:
    void layOut();
    std::shared_ptr<engine::Group> newHeader(const std::string& category);
    std::shared_ptr<TableViewRow> newRow(std::size_t slot);
    [[nodiscard]] engine::NodePtr contentOf(const TableViewSlot& slot) const;
    void render(TableViewRow& row, std::size_t slot) const;
    void recycle();
    void updateHeaders();
    [[nodiscard]] double length() const {
        return slots_.empty() ? 0 : slots_.back().y + slots_.back().height;
    }
    bool onRowTouch(const std::shared_ptr<TableViewRow>& row, const engine::TouchEvent& event);
    void startGlide();
    void glideFrame(double now);
    void settle(double to, double time = 400);
    [[nodiscard]] bool showsFirst() const { return !rows_.empty() && rows_.front()->id_ == 0; }
    [[nodiscard]] bool showsLast() const { return !rows_.empty() && rows_.back()->id_ + 1 == slots_.size(); }

    engine::Engine& engine_;
    TableViewSelection& selection_;
    TableViewParams params_;
    std::shared_ptr<engine::Group> items_;
    std::deque<std::shared_ptr<TableViewRow>> rows_;
    std::vector<TableViewSlot> slots_;
    std::vector<std::string> categories_;
    std::vector<std::shared_ptr<engine::Group>> headers_;
    double viewSize_ = 0;
    double restY_ = 0;

    double velocity_ = 0;  ///< units per ms, positive downwards
    double pressY_ = 0;
    double previousTouchY_ = 0;
    double pressTime_ = 0;
    double lastTime_ = 0;
    double previousTime_ = 0;
    std::optional<double> previousY_;
    std::weak_ptr<TableViewRow> pressed_;
    std::weak_ptr<TableViewRow> lastHighlighted_;

    engine::Handle glide_;
    engine::Handle highlightDelay_;
    engine::Handle speedMeasure_;
    engine::Tween settle_;
    engine::Handle follow_;  ///< keeps the rows and the headers up with a settling or scrolling column
};

}  // namespace qz
