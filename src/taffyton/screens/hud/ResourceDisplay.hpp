#pragma once

#include "qzkivolibrary/core/GameObject.hpp"
#include "qzkivolibrary/ui/sheets/QZGraphicsUtils.hpp"
#include "qzkivolibrary/ui/text/Text.hpp"

namespace qz {
struct UiContext;
}  // namespace qz

namespace taffyton {

class Park;

/// How many builders are free, of how many.
class ResourceDisplay final : public qz::TintGroup, public qz::GameObject {
public:
    ResourceDisplay(const qz::UiContext& ui, const Park& park);

private:
    void onStart() override;
    void update();

    const Park& park_;
    qz::TextPtr label_;
};

}  // namespace taffyton
