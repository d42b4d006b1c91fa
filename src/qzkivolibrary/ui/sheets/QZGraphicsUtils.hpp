#pragma once

#include "engine/display/Group.hpp"

namespace qz {

/// Gives every leaf below `object`, or `object` itself if it is no group, the colour in place of its own.
/// A `SelfTintingGroup` on the way is handed the colour and not entered.
void setGroupFillColor(engine::Node& object, const engine::Color& color);
/// Likewise, but texts keep their colour.
void setGroupFillColorNoText(engine::Node& object, const engine::Color& color);
/// Gives the mode to each child of a group, without going deeper, or else to `object` itself.
void setGroupBlendMode(engine::Node& object, engine::BlendMode mode);

/// A group that decides for itself which members take its fill colour. A plain group multiplies all of
/// them by it.
class SelfTintingGroup : public engine::Group {
public:
    using Group::Group;

    void setFillColor(const engine::Color& color) final;

protected:
    virtual void applyFillColor(const engine::Color& color) = 0;
    void draw(engine::DrawList& list, const engine::DrawState& state) const override;
};

/// A group whose fill-colour operation is `setGroupFillColor` or `setGroupFillColorNoText`.
class TintGroup : public SelfTintingGroup {
public:
    enum class Tints { Everything, NoText };

    TintGroup(engine::Display& display, Tints tints) : SelfTintingGroup(display), tints_(tints) {}

protected:
    void applyFillColor(const engine::Color& color) override;

private:
    Tints tints_;
};

}  // namespace qz
