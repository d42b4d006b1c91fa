#pragma once

#include "engine/display/Group.hpp"
#include "qzkivolibrary/core/GameObject.hpp"

namespace qz {
class QZCredits;
struct UiContext;
}  // namespace qz

namespace taffyton {

/// The gem counter of a popup that sells something for gems. While it is started it stands in for the credits
/// HUD's, which the popup has dimmed.
class PopupCreditsHud final : public engine::Group, public qz::GameObject {
public:
    PopupCreditsHud(const qz::UiContext& ui, const qz::QZCredits& credits);

private:
    void onStart() override;
    void onStop() override;
};

}  // namespace taffyton
