#pragma once

#include <cstddef>
#include <functional>
#include <memory>

#include "qzkivolibrary/core/Startable.hpp"
#include "qzkivolibrary/ui/paging/LineSnapScroll.hpp"
#include "qzkivolibrary/ui/paging/ScrollPages.hpp"

namespace qz {
struct SkeletalContext;
}

namespace taffyton {

class ShopCell;
struct Sounds;

/// A row of pages as wide as the screen, each with a few cells side by side, and with arrows and page marks
/// when there are several. Its origin is the top left corner of the page in view.
class TableView final : public engine::Group, public qz::GameObject {
public:
    using Pager = qz::ScrollPages<qz::LineMosaic, qz::LineSnapScroll>;
    /// Makes the cell of an item each time its page comes into view. A cell hands drags over to `pager`.
    using CellBuilder =
        std::function<std::shared_ptr<ShopCell>(std::size_t item, const qz::DragController& pager)>;

    struct Params {
        std::size_t itemCount = 0;
        std::size_t itemsPerPage = 4;
        CellBuilder builder{};
        int initialFocus = 0;  ///< the page shown first; one past the end stands for the last
    };

    TableView(const qz::SkeletalContext& context, const Sounds& sounds, Params params);

    [[nodiscard]] Pager& scrollPages() const { return *scrollPages_; }
    /// What the table was made from, focused on the page in view: a table for another screen size.
    [[nodiscard]] Params paramsInView() const;

private:
    [[nodiscard]] qz::Built<engine::Node> buildPage(std::size_t firstItem) const;

    const qz::SkeletalContext& context_;
    Params params_;
    std::shared_ptr<Pager> scrollPages_;
};

}  // namespace taffyton
