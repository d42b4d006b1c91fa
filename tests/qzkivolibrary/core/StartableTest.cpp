/*
 * Checks which static types a Built handle treats as game objects, and how it keeps the node and
 * its game object together. The static_asserts settle the question at compile time through kRuns
 * and the types of the builders. The tests then hand one Cell over under two static types and
 * follow it through a weak link.
 */
#include "qzkivolibrary/core/Startable.hpp"

#include <memory>
#include <type_traits>

#include "engine/display/Group.hpp"
#include "qzkivolibrary/skeletal/ButtonSkeleton.hpp"
#include "qzkivolibrary/ui/buttons/ButtonBasic.hpp"
#include "qzkivolibrary/ui/buttons/ButtonMultiState.hpp"
#include "support/TouchFixture.hpp"

namespace qz::test {
namespace {

class Cell final : public engine::Group, public GameObject {
public:
    explicit Cell(const CoreContext& core) : Group(core.engine.display), GameObject(core) {}
};

// What a builder answers decides, when it compiles, whether what it hands over runs.
static_assert(Built<engine::Node>::kRuns<Cell>);
static_assert(!Built<engine::Node>::kRuns<engine::Group>);
static_assert(Built<ButtonBase>::kRuns<ButtonBaseSkeleton>);
static_assert(!Built<ButtonBase>::kRuns<ButtonBaseBasic>);

// A look must be a look.
using Toggle = ButtonMultiState<bool>;
template <class Look>
using MakesLook = std::shared_ptr<Look> (*)(Toggle&);
static_assert(std::is_constructible_v<Toggle::StateBuilder, MakesLook<ButtonBaseSkeleton>>);
// Cell is a game object but no skeleton, so a state builder asks for more than something that
// runs.
static_assert(!std::is_constructible_v<Toggle::StateBuilder, MakesLook<Cell>>);

class StartableTest : public TouchFixture {};

TEST_F(StartableTest, AGameObjectRunsOnlyWhenItIsHandedOverAsOne) {
    auto cell = std::make_shared<Cell>(core());
    const Built<engine::Node> asCell = cell;
    const Built<engine::Node> asGroup = std::static_pointer_cast<engine::Group>(cell);
    // The cast moves the pointer to the GameObject base, which is a separate subobject from the
    // Group.
    EXPECT_EQ(asCell.object().get(), static_cast<GameObject*>(cell.get()));
    EXPECT_EQ(asCell.node(), cell);
    EXPECT_EQ(asGroup.object(), nullptr)
        << "a base that hides the game object hands over a node that never runs";
    EXPECT_EQ(asGroup.node(), cell);
    EXPECT_FALSE(Built<engine::Node>(nullptr));
}

TEST_F(StartableTest, AWeakLinkLetsGoOfBothTogether) {
    auto cell = std::make_shared<Cell>(core());
    Built<engine::Node>::Weak weak = Built<engine::Node>(cell);
    EXPECT_EQ(weak.lock().object().get(), static_cast<GameObject*>(cell.get()));
    // The handles made above were temporaries, so cell is the last strong reference and this
    // destroys the Cell.
    cell.reset();
    const Built<engine::Node> gone = weak.lock();
    EXPECT_FALSE(gone);
    EXPECT_EQ(gone.object(), nullptr);
}

}  // namespace
}  // namespace qz::test
