#pragma once

#include <functional>
#include <memory>

#include "engine/display/Group.hpp"
#include "qzkivolibrary/core/GameObject.hpp"
#include "qzkivolibrary/ui/buttons/ButtonBasic.hpp"
#include "qzkivolibrary/ui/buttons/ButtonMultiState.hpp"

namespace qz {
class DragController;
class QZAudio;
struct UiContext;
}  // namespace qz

namespace taffyton {

struct Sounds;
class TutorialHooks;

/// Accept and decline, over a building that is being placed. A drag across them pans the map.
class BuildButtons final : public engine::Group, public qz::GameObject {
public:
    enum class AcceptState { Unlocked, Locked };
    using AcceptButton = qz::ButtonMultiState<AcceptState>;

    struct Config {
        std::function<void()> onAccept;  ///< also while it is locked
        std::function<void()> onDecline;
    };

    /// The tutorial hears of each accept.
    BuildButtons(const qz::UiContext& ui, qz::QZAudio& audio, const Sounds& sounds, TutorialHooks& tutorial,
                 const qz::DragController& camera, Config config);

    [[nodiscard]] AcceptButton& acceptButton() const { return *acceptButton_; }
    [[nodiscard]] qz::ButtonBasic& declineButton() const { return *declineButton_; }

    void setAcceptState(AcceptState state);
    /// Hides the buttons and then removes them. Does nothing the second time.
    void finish();

private:
    void onStart() override;
    void onStop() override { setActive(false); }
    [[nodiscard]] AcceptButton::StateBuilder acceptLook(AcceptState state) const;
    void setActive(bool active);
    void show(engine::Node& button, std::string_view name, double delay);
    void hide(engine::Node& button, std::string_view name, std::function<void()> onComplete = {});

    const qz::UiContext& ui_;
    qz::QZAudio& audio_;
    const Sounds& sounds_;
    TutorialHooks& tutorial_;
    Config config_;
    std::shared_ptr<AcceptButton> acceptButton_;
    std::shared_ptr<qz::ButtonBasic> declineButton_;
    bool active_ = false;
};

}  // namespace taffyton
