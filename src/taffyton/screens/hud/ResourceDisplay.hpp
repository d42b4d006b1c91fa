#pragma once

#include "qzkivolibrary/core/GameObject.hpp"
#include "qzkivolibrary/ui/sheets/QZGraphicsUtils.hpp"
#include "qzkivolibrary/ui/text/Text.hpp"

namespace qz {
struct UiContext;
}  // namespace qz

namespace taffyton {

/// How many builders are free, of how many.
class ResourceDisplay final : public qz::TintGroup, public qz::GameObject {
public:
    explicit ResourceDisplay(const qz::UiContext& ui);

private:
    void onStart() override;
    void update();

    qz::TextPtr label_;
};

}  // namespace taffyton
