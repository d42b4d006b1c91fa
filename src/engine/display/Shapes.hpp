#pragma once

#include <array>
#include <optional>
#include <span>
#include <utility>
#include <vector>

#include "engine/display/Fill.hpp"
#include "engine/display/Node.hpp"

namespace engine {

/// An outline with a fill and a stroke, white and unstroked at first.
class Shape : public Node {
public:
    void setFill(Fill fill) { fill_ = std::move(fill); }
    [[nodiscard]] const Fill& fill() const { return fill_; }
    /// For changing a picture's scale, offset or rotation in place. Null for any other fill.
    [[nodiscard]] TextureFill* textureFill() { return std::get_if<TextureFill>(&fill_); }

    /// The stroke straddles the outline and does not count towards the bounds.
    [[nodiscard]] double strokeWidth() const { return strokeWidth_; }
    void setStrokeWidth(double width) { strokeWidth_ = width; }
    [[nodiscard]] const Color& strokeColor() const { return strokeColor_; }
    void setStrokeColor(const Color& color) { strokeColor_ = color; }

    void setSize(Size size) override;
    [[nodiscard]] std::optional<Box> localBounds() const override { return box(); }
    [[nodiscard]] bool contains(Vec2 point) const override;

protected:
    Shape(Display& display, Size size) : Node(display), size_(size) {}

    [[nodiscard]] Box box() const { return Box::around({}, size_); }
    /// In the shape's own coordinates.
    [[nodiscard]] virtual std::vector<Vec2> outline() const = 0;
    void draw(DrawList& list, const DrawState& state) const override;
    void drawStroke(DrawList& list, const DrawState& state, bool closed) const;

    [[nodiscard]] Material materialOf(const DrawState& state) const;
    /// `point` with the paint that belongs `across` the box, where (0, 0) is top left and (1, 1) bottom
    /// right.
    [[nodiscard]] Corner paintAt(Vec2 point, Vec2 across, const DrawState& state) const;

private:
    Size size_;
    Fill fill_;
    double strokeWidth_ = 0;
    Color strokeColor_;
};

class Rect : public Shape {
public:
    enum class Vertex { TopLeft, TopRight, BottomRight, BottomLeft };

    Rect(Display& display, Size size) : Shape(display, size) {}
    /// Covering `box` of its parent's coordinates.
    Rect(Display& display, const Box& box);

    /// Moves one corner, and the fill with it. The bounds stay those of the rectangle.
    void setCornerOffset(Vertex corner, Vec2 offset) {
        offsets_.at(static_cast<std::size_t>(corner)) = offset;
    }
    /// Without building the outline: a park holds many rectangles, and every tap tests them.
    [[nodiscard]] bool contains(Vec2 point) const override;

protected:
    [[nodiscard]] std::vector<Vec2> outline() const override;
    void draw(DrawList& list, const DrawState& state) const override;

private:
    std::array<Vec2, 4> offsets_{};
};

class RoundedRect : public Shape {
public:
    RoundedRect(Display& display, Size size, double cornerRadius)
        : Shape(display, size), radius_(cornerRadius) {}

protected:
    [[nodiscard]] std::vector<Vec2> outline() const override;

private:
    double radius_;
};

class Circle : public Shape {
public:
    Circle(Display& display, double radius) : Shape(display, {2 * radius, 2 * radius}) {}

protected:
    [[nodiscard]] std::vector<Vec2> outline() const override;
};

/// May be concave but must not cross itself. Like every shape, it is centred on its position.
class Polygon : public Shape {
public:
    Polygon(Display& display, std::span<const Vec2> vertices);

protected:
    [[nodiscard]] std::vector<Vec2> outline() const override;

private:
    std::vector<Vec2> across_;  // as shares of the box, so that resizing stretches them
};

/// An open stroke, 1 wide at first, through points given relative to its position.
class Line : public Polygon {
public:
    Line(Display& display, std::span<const Vec2> points);

    [[nodiscard]] bool contains(Vec2 point) const override { return box().contains(point); }

protected:
    [[nodiscard]] Transform anchoring() const override { return {.tx = middle_.x, .ty = middle_.y}; }
    void draw(DrawList& list, const DrawState& state) const override { drawStroke(list, state, false); }

private:
    Vec2 middle_;
};

}  // namespace engine
