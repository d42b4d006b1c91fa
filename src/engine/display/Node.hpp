#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/base/Color.hpp"
#include "engine/base/Event.hpp"
#include "engine/base/Geometry.hpp"
#include "engine/base/Object.hpp"
#include "engine/display/Touch.hpp"
#include "engine/render/DrawList.hpp"
#include "engine/render/Texture.hpp"

namespace engine {

class Display;
class Group;
class Image;

/// Shows a node where its picture is white and hides it where black; beyond the picture its edge goes on.
/// The picture is centred on `position` in the node's own coordinates, at the texture's size in units.
struct Mask {
    TexturePtr texture;
    Vec2 position{};
    Vec2 scale{1, 1};
    double rotation = 0;
};

/// What every kind of text answers, whether it is drawn from a system font or from pictures.
class TextContent {
public:
    [[nodiscard]] virtual const std::string& text() const = 0;
    virtual void setText(std::string_view text) = 0;
    virtual ~TextContent() = default;
};

/// What a node is drawn with: its own settings combined with those of its ancestors.
struct DrawState {
    Transform transform;  ///< from the node's own coordinates to content coordinates
    Color color;          ///< the ancestors' tint and alpha and the node's alpha, but not yet its fill colour
    Material material;    ///< with no texture yet
};

/// Anything in the display list. Make one with `Group::add` or `Display::create`.
///
/// A node's own coordinates have their origin at the centre of a picture, shape or text, whatever its anchor,
/// and at the point that a group's children are placed from.
class Node : public virtual Object {
public:
    explicit Node(Display& display) : display_(display) {}

    [[nodiscard]] Display& display() const { return display_; }

    // The tree.

    [[nodiscard]] Group* parent() const { return parent_; }
    /// Whether `ancestor` is this node or holds it, however deeply.
    [[nodiscard]] bool isWithin(const Node& ancestor) const;
    void toFront();
    void toBack();
    /// Takes the node and all that it holds off the display for good, then fires `onRemoved` on each,
    /// children first. They lose their tweens, focus and listeners, and stay safe to use until the frame ends
    /// at least. Removing twice does nothing.
    void removeSelf();
    [[nodiscard]] bool isRemoved() const { return removed_; }

    // Place.

    /// Every reading and every change of position comes through these two. A node that places itself
    /// otherwise than by its own transform answers where it says it is.
    [[nodiscard]] virtual Vec2 position() const { return position_; }
    [[nodiscard]] double x() const { return position().x; }
    [[nodiscard]] double y() const { return position().y; }
    virtual void setPosition(Vec2 position);
    void setX(double x) { setPosition({x, y()}); }
    void setY(double y) { setPosition({x(), y}); }
    void translate(Vec2 offset) { setPosition(position() + offset); }

    [[nodiscard]] Vec2 scale() const { return scale_; }
    [[nodiscard]] double xScale() const { return scale_.x; }
    [[nodiscard]] double yScale() const { return scale_.y; }
    void setScale(Vec2 scale);
    void setScale(double both) { setScale({both, both}); }
    void setXScale(double xScale) { setScale({xScale, yScale()}); }
    void setYScale(double yScale) { setScale({xScale(), yScale}); }
    void scaleBy(Vec2 factor) { setScale({xScale() * factor.x, yScale() * factor.y}); }

    /// Degrees, clockwise.
    [[nodiscard]] double rotation() const { return rotation_; }
    void setRotation(double degrees);

    /// The point of the node's box that sits on its position: (0, 0) is top left, (0.5, 0.5) the default.
    [[nodiscard]] Vec2 anchor() const { return anchor_; }
    void setAnchor(Vec2 anchor);
    void setAnchorX(double x) { setAnchor({x, anchor_.y}); }

    // Size and bounds: right at once after any change, and counting invisible children.

    /// Before the node's own scale and rotation.
    [[nodiscard]] virtual Size size() const;
    virtual void setSize(Size size) = 0;
    [[nodiscard]] double width() const { return size().width; }
    [[nodiscard]] double height() const { return size().height; }
    void setWidth(double width) { setSize({width, height()}); }
    void setHeight(double height) { setSize({width(), height}); }

    /// The node's box in its own coordinates. Nothing for what has no extent, such as an empty group.
    [[nodiscard]] virtual std::optional<Box> localBounds() const = 0;
    /// The upright box round the node on the screen; a point at its origin when it has no extent.
    [[nodiscard]] Box contentBounds() const;
    [[nodiscard]] double contentWidth() const { return contentBounds().width(); }
    [[nodiscard]] double contentHeight() const { return contentBounds().height(); }

    /// From the node's own coordinates to its parent's.
    [[nodiscard]] const Transform& localTransform() const;
    /// From the node's own coordinates to content coordinates.
    [[nodiscard]] Transform worldTransform() const;
    [[nodiscard]] Vec2 localToContent(Vec2 point = {}) const { return worldTransform().apply(point); }
    /// Answers the origin when the node is scaled to nothing.
    [[nodiscard]] Vec2 contentToLocal(Vec2 point) const;

    // Looks. A group hands all of these down to its children.

    [[nodiscard]] double alpha() const { return alpha_; }
    /// Clamped to 0..1.
    void setAlpha(double alpha);
    [[nodiscard]] bool isVisible() const { return visible_; }
    void setVisible(bool visible) { visible_ = visible; }
    /// Whether it is on the stage and neither it nor an ancestor is invisible or wholly transparent.
    [[nodiscard]] bool isShowing() const;

    /// A shape's colour; multiplies the colours of anything else.
    [[nodiscard]] const Color& fillColor() const { return fillColor_; }
    virtual void setFillColor(const Color& color) { fillColor_ = color; }
    [[nodiscard]] BlendMode blendMode() const { return blendMode_; }
    void setBlendMode(BlendMode mode) { blendMode_ = mode; }
    /// Drains the texture of colour; the fill colour still applies.
    void setGreyscale(bool greyscale) { greyscale_ = greyscale; }

    /// A mask without a texture clears it. Touches outside the mask's picture miss the node.
    void setMask(Mask mask);
    [[nodiscard]] Mask* mask() { return mask_.get(); }
    [[nodiscard]] const Mask* mask() const { return mask_.get(); }

    // Kinds.

    [[nodiscard]] virtual Group* asGroup() { return nullptr; }
    [[nodiscard]] virtual const Group* asGroup() const { return nullptr; }
    [[nodiscard]] virtual const Image* asImage() const { return nullptr; }
    /// Null unless the node is a `TextContent`.
    [[nodiscard]] TextContent* asText() { return dynamic_cast<TextContent*>(this); }
    [[nodiscard]] const TextContent* asText() const { return dynamic_cast<const TextContent*>(this); }
    [[nodiscard]] bool isText() const { return asText() != nullptr; }

    // Touch. A listener answers true to keep the event from whatever lies behind.

    /// An invisible or wholly transparent node is hit only when this is set.
    [[nodiscard]] bool isHitTestable() const { return hitTestable_; }
    void setHitTestable(bool hitTestable) { hitTestable_ = hitTestable; }
    /// Whether `point`, in the node's own coordinates, lies on it.
    [[nodiscard]] virtual bool contains(Vec2 point) const;
    /// Sends `event` straight to this node's listeners as its target, past every lock and focus.
    bool dispatchTouch(TouchEvent event);

    Event<bool(const TouchEvent&)> onTouch;
    Event<bool(const TapEvent&)> onTap;
    Event<void()> onRemoved;

    /// Adds the node to `list`, if it shows; `outer` is the state of its parent.
    void render(DrawList& list, const DrawState& outer) const;

protected:
    virtual void draw(DrawList& list, const DrawState& state) const = 0;
    /// What is done to the node's own coordinates before its scale, rotation and position: by default, the
    /// shift that brings its anchor to the origin.
    [[nodiscard]] virtual Transform anchoring() const;
    /// To be called whenever `localBounds` or `anchoring` would answer something new.
    void geometryChanged();

private:
    friend class Group;

    Display& display_;
    Group* parent_ = nullptr;
    Vec2 position_;
    Vec2 scale_{1, 1};
    Vec2 anchor_{0.5, 0.5};
    double rotation_ = 0;
    double alpha_ = 1;
    Color fillColor_;
    std::unique_ptr<Mask> mask_;
    mutable Transform transform_;
    mutable bool transformStale_ = true;
    BlendMode blendMode_ = BlendMode::Normal;
    bool visible_ = true;
    bool greyscale_ = false;
    bool hitTestable_ = false;
    bool removed_ = false;
};

using NodePtr = std::shared_ptr<Node>;

/// From the masked node's own coordinates to the mask's picture, which spans 0..1. Nothing for a flat mask.
[[nodiscard]] std::optional<Transform> maskCoordinates(const Mask& mask);

}  // namespace engine
