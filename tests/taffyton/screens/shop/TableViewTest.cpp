/*
 * Checks at compile time that TableView accepts a function making BuildingCells as its cell
 * builder and refuses one making plain groups, so there is no test to run.
 */
#include "taffyton/screens/shop/TableView.hpp"

#include <cstddef>
#include <memory>
#include <type_traits>

#include "engine/display/Group.hpp"
#include "taffyton/screens/shop/BuildingCell.hpp"

namespace taffyton::test {
namespace {

template <class Cell>
using MakesCell = std::shared_ptr<Cell> (*)(std::size_t, const qz::DragController&);

static_assert(std::is_constructible_v<TableView::CellBuilder, MakesCell<BuildingCell>>);
static_assert(!std::is_constructible_v<TableView::CellBuilder, MakesCell<engine::Group>>);

}  // namespace
}  // namespace taffyton::test
