#pragma once

#include <memory>
#include <string_view>

#include "qzkivolibrary/ui/buttons/ButtonBasic.hpp"
#include "qzkivolibrary/ui/screens/Screen.hpp"
#include "taffyton/common/ScreenKit.hpp"

namespace qz {
class QZCredits;
}  // namespace qz

namespace taffyton {

class CollectionToken;
class ExperienceManager;
class Navigator;
class Park;
class TutorialHooks;

/// The counters along the top of the screen (level, builders, coins, gems), where collection tokens land.
class CreditsHud final : public qz::Screen {
public:
    static constexpr std::string_view kPath = "Screens.Hud.CreditsHud";

    /// The builders counter counts `park`'s free builders, and asks `navigator` for the worker house in the
    /// shop.
    CreditsHud(qz::QZContentStack& stack, const ScreenKit& kit, const ExperienceManager& experience,
               qz::QZCredits& credits, const Park& park, TutorialHooks& tutorial, Navigator& navigator);

    [[nodiscard]] qz::ButtonBasic& workersButton() const { return *workersButton_; }
    [[nodiscard]] engine::Node& expResourceDisplay() const { return *expResourceDisplay_; }

    void layOut() override;

private:
    void onStart() override;
    void fly(CollectionToken& token);
    /// The icon of that credit's counter.
    [[nodiscard]] engine::Vec2 landingOf(std::string_view credit) const;

    const ScreenKit kit_;
    /// At the HUD's origin, beneath the tokens that land on them.
    std::shared_ptr<engine::Group> counters_;
    engine::NodePtr expResourceDisplay_;
    std::shared_ptr<qz::ButtonBasic> workersButton_;
    engine::NodePtr softCurrencyButton_;
    engine::NodePtr hardCurrencyButton_;
    engine::NodePtr locker_;
};

}  // namespace taffyton
