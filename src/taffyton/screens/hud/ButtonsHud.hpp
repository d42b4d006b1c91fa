#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "qzkivolibrary/core/GameObject.hpp"
#include "qzkivolibrary/ui/buttons/ButtonBasic.hpp"
#include "taffyton/events/NewsConfig.hpp"

namespace qz {
struct SkeletalContext;
}  // namespace qz

namespace taffyton {

class EventManagers;
class Navigator;
class NewItemAlert;
class TutorialHooks;
struct Sounds;

/// The park's fixed buttons: Options and How to play at the bottom left; the Shop at the bottom right, and
/// above it the news, which slides in while an item waits.
class ButtonsHud final : public engine::Group, public qz::GameObject {
public:
    /// `events` tell of the news; the alerts light the shop button while something in it is new.
    ButtonsHud(const qz::SkeletalContext& rigs, const Sounds& sounds, Navigator& navigator,
               TutorialHooks& tutorial, EventManagers& events, const NewItemAlert& newBuildingAlert,
               const NewItemAlert& newStandAlert);

    [[nodiscard]] qz::ButtonBasic& shopButton() const { return *shopButton_; }

    /// Places the buttons again at the screen's corners.
    void layOut();

private:
    void addCornerButtons();
    void addShopButton();
    void addNewsButton();
    void onStart() override;

    [[nodiscard]] double shopAlertAlpha() const;
    void refreshShopAlert();
    void slideNewsButton(bool shown);
    [[nodiscard]] double newsButtonX(bool shown) const;
    void openNews();

    struct CornerButton {
        engine::NodePtr button;
        double clearance;
    };

    const qz::SkeletalContext& rigs_;
    const Sounds& sounds_;
    Navigator& navigator_;
    TutorialHooks& tutorial_;
    EventManagers& events_;
    const NewItemAlert& newBuildingAlert_;
    const NewItemAlert& newStandAlert_;
    std::vector<CornerButton> cornerButtons_;
    std::shared_ptr<qz::ButtonBasic> shopButton_;
    engine::NodePtr shopAlert_;
    std::shared_ptr<qz::ButtonBasic> newsButton_;
    engine::NodePtr newsAlert_;
    engine::Size newsButtonSize_;
    bool newsShown_ = false;
    std::optional<NewsRecord> messageConfig_;  // the last news announced
};

}  // namespace taffyton
