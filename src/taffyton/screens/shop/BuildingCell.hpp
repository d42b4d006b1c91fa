#pragma once

#include <string>

#include "taffyton/common/ScreenKit.hpp"
#include "taffyton/screens/shop/ShopCell.hpp"
#include "taffyton/screens/shop/ShopEntries.hpp"

namespace qz {
class QZAds;
}  // namespace qz

namespace taffyton {

class CurrentCastle;
class NewItemAlert;
class Park;
class TutorialHooks;

/// Offers a worker house, a ride or a stand. A tap puts one into the park, to be paid for when it is placed,
/// or else tells why that cannot be.
class BuildingCell final : public ShopCell {
public:
    /// What a cell uses beside the kit.
    struct Services {
        qz::QZAds& ads;  ///< for the popups that it opens
        TutorialHooks& tutorial;
        const Park& park;  ///< which puts the new building on the grid
        const CurrentCastle& castle;
        NewItemAlert& newBuildingAlert;
        NewItemAlert& newStandAlert;
    };

    /// Marks the building as seen.
    BuildingCell(const ScreenKit& screens, const Services& services, const ShopEntry& config,
                 const qz::DragController& pager);

    [[nodiscard]] const ShopEntry& config() const { return config_; }

private:
    void onStart() override;
    void onTapped() override;
    void createBuilding();

    /// Whether a bigger castle could raise the limit.
    [[nodiscard]] bool limitCanGrow() const;
    [[nodiscard]] std::string countLabel() const;
    [[nodiscard]] engine::NodePtr newPriceButton() const;
    const ScreenKit screens_;
    const Services services_;
    ShopEntry config_;
};

}  // namespace taffyton
