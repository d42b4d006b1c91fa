#pragma once

#include <memory>
#include <string>
#include <vector>

#include "qzkivolibrary/ui/style/StateImage.hpp"
#include "qzkivolibrary/ui/text/Text.hpp"
#include "taffyton/buildings/Progress.hpp"
#include "taffyton/screens/hud/BuildingHud.hpp"

namespace qz {
struct ClockRecord;
}

namespace taffyton {

class ScalableFill;
struct HudUpdate;

/// The panel of a building that runs on a clock, or waits for the player after one: a bar, a countdown, a
/// status, and a button for the pending action or a hurry.
class BuildingHudProgress final : public BuildingHud {
public:
    BuildingHudProgress(const BuildingHudEnv& huds, Building& shown);

private:
    void addBar();
    void addActionButton();

    void onActivated() override;
    void onEntered() override { refreshButton(); }
    void onDeactivated() override;
    void onAnnouncement(const Building& announced, const HudUpdate& update);
    void onTick(const qz::ClockRecord& clock, const std::string& key);
    /// Null when the building has gone or has none. Good until its state changes.
    [[nodiscard]] const Progress* progress() const;

    void showStatus(const Progress& progress);
    void reloadFill();

    void refreshButton();
    void setButtonShown(bool shown);
    void offerPendingAction(const Progress& progress, bool isClaim);
    void offerHurry(double price);
    void showHurryPrice(double price);
    void actionButtonEvent();

    std::shared_ptr<ScalableFill> fill_;
    qz::TextPtr timeLabel_;
    qz::TextPtr status_;

    engine::GroupPtr buttonGroup_;
    std::shared_ptr<qz::StateImage<ProgressButtonBase>> base_;
    std::shared_ptr<qz::StateImage<ProgressIcon>> icon_;
    qz::TextPtr message_;
    qz::TextPtr amount_;
    qz::TextPtr claimMessage_;

    std::vector<qz::Subscription> subscriptions_;
};

}  // namespace taffyton
