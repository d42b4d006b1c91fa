#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "taffyton/screens/shop/ShopPage.hpp"
#include "taffyton/screens/shop/ShopServices.hpp"

namespace taffyton {

class ContentStacks;

/// The whole shop. It quietens and covers the park, lifts the credits display above itself, and shows its
/// pages on a stack of its own.
class ContentShopHub final : public ContentBase {
public:
    static constexpr std::string_view kPath = "Screens.ContentShop.ContentShopHub";

    struct Params {
        ShopPageType skipTo = ShopPageType::PreShop;
        ShopPageParams skipToParams{};
    };

    ContentShopHub(qz::QZContentStack& stack, const ScreenKit& kit, ShopServices shop, Params params);

    /// Its top content is the open page; it is empty until the hub has faded in.
    [[nodiscard]] qz::QZContentStack& localStack() const { return *localStack_; }
    /// Starts a page under the one that is leaving, if any.
    void pushPage(ShopPageType type, ShopPageParams params);

    /// Covers the screen again with the shop's background and counter; the open page stays.
    void layOut() override;

private:
    void onContentStart() override;
    void onContentStop() override;
    void addBackdrop();
    void addWaferBelowCounter(std::size_t index);

    std::shared_ptr<qz::TouchLock> locker_;
    engine::NodePtr background_;
    engine::NodePtr counter_;
    engine::NodePtr wafer_;  // only on a screen that reaches below the counter
    std::shared_ptr<qz::QZSkeleton> fade_;
    std::shared_ptr<qz::QZContentStack> localStack_;
    /// The sheets of the buildings that the Rides and Stands pages offer, prepared while the hub fades in.
    std::vector<std::shared_ptr<const void>> offeredSheets_;
    ShopServices shop_;
};

/// Pushes the hub on the shop's stack, unless one is there already.
void openShop(const ScreenKit& kit, const ShopServices& shop, ContentShopHub::Params params = {});

/// What the builders counter does: brings up the first table page of the Rides page, whether the shop is
/// closed or on any page. Does nothing while the hub fades in or out.
void showWorkerHouseInShop(const ScreenKit& kit, const ShopServices& shop);

/// False while the hub or its page is coming or going, and while a popup covers them. Touch locks keep new
/// touches out then, but a finger that was already down still ends in a release.
[[nodiscard]] bool shopTakesInput(const ContentStacks& stacks);

}  // namespace taffyton
