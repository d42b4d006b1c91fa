#pragma once

#include "qzkivolibrary/core/GameObject.hpp"
#include "qzkivolibrary/ui/sheets/QZGraphicsUtils.hpp"
#include "qzkivolibrary/ui/text/Text.hpp"

namespace taffyton {

struct GameContext;

/// How many builders are free, of how many.
class ResourceDisplay final : public qz::TintGroup, public qz::GameObject {
public:
    explicit ResourceDisplay(const GameContext& game);

private:
    void onStart() override;
    void update();

    qz::TextPtr label_;
};

}  // namespace taffyton
