#pragma once

#include "qzkivolibrary/core/GameObject.hpp"

namespace taffyton {

class ExperienceManager;
class Navigator;
class NewItemAlert;

/// Celebrates each level the player gains and puts the new items' badges back in the shop. The level at which
/// it starts is not celebrated.
class XPLevelUp final : public qz::GameObject {
public:
    /// `buildingAlert` and `standAlert` are the shop's badges for new rides and stands.
    XPLevelUp(const qz::CoreContext& core, const ExperienceManager& experience, Navigator& navigator,
              NewItemAlert& buildingAlert, NewItemAlert& standAlert);

private:
    void onStart() override;
    void checkLevel();

    const qz::CoreContext& core_;
    const ExperienceManager& experience_;
    Navigator& navigator_;
    NewItemAlert& buildingAlert_;
    NewItemAlert& standAlert_;
    int level_ = 1;  // the last level celebrated; only a reboot lowers it
};

}  // namespace taffyton
