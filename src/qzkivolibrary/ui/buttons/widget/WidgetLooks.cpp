/*
 * Builds and switches the pictures of a button: a shape, image files, a two-frame image or nine
 * slices. `newWidgetLook` picks the class, whose constructor adds the images to the button's
 * group, and `show` then switches them between the two states. The constructors do not settle the
 * first state, so `show(false)` has to follow, as it does in the button's constructor. Positions
 * are centres, which is why views are moved by half their size to bring their corner to the
 * origin.
 */
#include "qzkivolibrary/ui/buttons/widget/WidgetLooks.hpp"

#include <algorithm>
#include <array>
#include <string>

#include "engine/display/Display.hpp"
#include "engine/display/Image.hpp"
#include "engine/display/Shapes.hpp"
#include "qzkivolibrary/core/Assert.hpp"
#include "qzkivolibrary/core/QZString.hpp"

namespace qz {
namespace {

using engine::Box;
using engine::Color;
using engine::Size;
using ImagePtr = std::shared_ptr<engine::Image>;

constexpr double kLabelInset = 10;

void putCornerAtOrigin(engine::Node& view) {
    view.setPosition({view.width() / 2, view.height() / 2});
}

// Insets the sides only. A view of 150 by 50 gives an area from 10 to 140 across and 0 to 50 down,
// centred on (75, 25).
Box labelAreaOf(const engine::Node& view) {
    return {kLabelInset, 0, view.width() - kLabelInset, view.height()};
}

ImagePtr addImageFile(engine::Group& button, const std::string& file, const WidgetButtonOptions& options) {
    auto texture = button.display().textures().load(file);
    check(texture, "ERROR: widget.newButton: image {} could not be loaded", file);
    // A size counts only as a pair. With just a width or just a height the image is added without
    // any.
    const auto size =
        options.width && options.height ? std::optional(Size{*options.width, *options.height}) : std::nullopt;
    return button.add<engine::Image>(std::move(texture), size);
}

/// A view that gives way to an image file while the button is pressed, if there is such a file.
class SwappingLook : public WidgetLook {
public:
    SwappingLook(engine::Group& button, engine::NodePtr view, const WidgetButtonOptions& options)
        : view_(std::move(view)) {
        putCornerAtOrigin(*view_);
        if (options.overFile.empty()) return;
        over_ = addImageFile(button, options.overFile, options);
        // Both pictures share a centre, so an over image of another size spreads evenly around the
        // view. Both are visible until the first `show`.
        over_->setPosition(view_->position());
    }

    void show(bool over) override {
        // Without an over file the view has to stay visible in both states.
        if (!over_) return;
        view_->setVisible(!over);
        over_->setVisible(over);
    }
    void setFillColor(const Color& color) override {
        view_->setFillColor(color);
        // The hidden picture is tinted too, so the colour holds when the state changes.
        if (over_) over_->setFillColor(color);
    }
    [[nodiscard]] Box labelArea() const override { return labelAreaOf(*view_); }

private:
    engine::NodePtr view_;
    ImagePtr over_;
};

std::shared_ptr<engine::Shape> addShape(engine::Group& button, const WidgetButtonOptions& options) {
    constexpr Size kPlain{150, 50};
    const WidgetShapeStyle& style = options.shapeStyle;
    const std::string name = toLower(style.shape);
    // Each side falls back by itself: a width of 200 alone gives 200 by 50. The circle and the
    // polygon take their size from the style instead.
    const Size size{options.width.value_or(kPlain.width), options.height.value_or(kPlain.height)};
    if (name == "rect" || name == "rectangle") return button.add<engine::Rect>(size);
    if (name == "roundedrect" || name == "roundedrectangle") {
        return button.add<engine::RoundedRect>(size, style.cornerRadius);
    }
    if (name == "circle") return button.add<engine::Circle>(style.radius);
    if (name == "polygon") return button.add<engine::Polygon>(style.vertices);
    return button.add<engine::Rect>(kPlain);
}

// Adds colours for each state to the swapping of views. The shape is held twice, as the base's
// view and here by its own type, because strokes need the latter.
class VectorLook final : public SwappingLook {
public:
    VectorLook(engine::Group& button, const std::shared_ptr<engine::Shape>& shape,
               const WidgetButtonOptions& options)
        : SwappingLook(button, shape, options), shape_(shape), fillColor_(options.shapeStyle.fillColor) {
        // Stroke colours are kept only along with a positive width. Otherwise `show` leaves the
        // stroke alone.
        if (options.shapeStyle.strokeColor && options.shapeStyle.strokeWidth > 0) {
            strokeColor_ = options.shapeStyle.strokeColor;
            shape_->setStrokeWidth(options.shapeStyle.strokeWidth);
        }
    }

    void show(bool over) override {
        SwappingLook::show(over);
        // Runs at each change of state, so it paints over a colour set through `setFillColor` if
        // the style has fill colours of its own.
        if (fillColor_) shape_->setFillColor(fillColor_->get(over));
        if (strokeColor_) shape_->setStrokeColor(strokeColor_->get(over));
    }
    void setStrokeColor(const Color& color) override { shape_->setStrokeColor(color); }
    [[nodiscard]] const engine::Node* boundsObject() const override { return shape_.get(); }

private:
    std::shared_ptr<engine::Shape> shape_;
    std::optional<ButtonPair<Color>> fillColor_;
    std::optional<ButtonPair<Color>> strokeColor_;
};

/// An image with a frame for each state.
struct TwoFrames {
    // The normal frame must be present, since it is read without a test. `chooseLook` sees to that
    // for both looks that use this.
    TwoFrames(engine::Group& button, const engine::ImageSheetPtr& sheet, const FramePair<std::size_t>& pair)
        : image(button.add<engine::Image>(sheet, *pair.normal)), frames{*pair.normal, pair.over} {}

    /// The image takes the frame's own size.
    void show(bool over) const { image->showFrame(image->sheet(), frames.get(over)); }

    ImagePtr image;
    ButtonPair<std::size_t> frames;
};

class SheetLook final : public WidgetLook {
public:
    SheetLook(engine::Group& button, const WidgetButtonOptions& options)
        : view_(button, options.sheet, options.frames) {}

    void show(bool over) override {
        view_.show(over);
        // The frames may differ in size, so the corner is put back after each switch. A frame of
        // 100 by 40 is centred on (50, 20), one of 110 by 44 on (55, 22).
        putCornerAtOrigin(*view_.image);
    }
    void setFillColor(const Color& color) override { view_.image->setFillColor(color); }
    [[nodiscard]] Box labelArea() const override { return labelAreaOf(*view_.image); }

private:
    TwoFrames view_;
};

// Keeps the corners at the size of their frames and stretches the other pieces to fill the button.
// The grid is worked out once, from the normal frames, and `show` fits the images back into it.
class NineSliceLook final : public WidgetLook {
public:
    NineSliceLook(engine::Group& button, const WidgetButtonOptions& options)
        : size_{*options.width, *options.height} {
        // The top-left and bottom-right pieces give the measures of all the outer columns and
        // rows, so the other corners are fitted to these.
        const Size first = options.sheet->frame(*options.slices.front().normal).size();
        const Size last = options.sheet->frame(*options.slices.back().normal).size();
        columns_ = edges(first.width, size_.width, last.width);
        rows_ = edges(first.height, size_.height, last.height);

        // Column by column: left, right, and last the middle one.
        for (const std::size_t column : {0U, 2U, 1U}) {
            for (const std::size_t row : {0U, 1U, 2U}) {
                const Box box{columns_[column], rows_[row], columns_[column + 1], rows_[row + 1]};
                // Slices are stored row by row, so column 2 of row 1 is slice 5. The reference is
                // used up before the next `emplace_back`, which may move the pieces.
                const Piece& piece = pieces_.emplace_back(
                    Piece{{button, options.sheet, options.slices[row * 3 + column]}, box});
                piece.view.image->setPosition(box.center());
                // A middle that has shrunk to nothing leaves pieces without an area, which are
                // hidden.
                piece.view.image->setVisible(box.width() > 0 && box.height() > 0);
            }
        }
    }

    void show(bool over) override {
        for (const Piece& piece : pieces_) {
            piece.view.show(over);
            // Must follow the change of frame, which sets the image back to the frame's own size.
            piece.view.image->setSize(piece.box.size());
        }
    }
    void setFillColor(const Color& color) override {
        for (const Piece& piece : pieces_) piece.view.image->setFillColor(color);
    }
    /// Between the centres of the corners, and as if the button were at least 30 units high.
    [[nodiscard]] Box labelArea() const override {
        constexpr double kLowest = 30;
        // With column edges at 0, 20, 70 and 100 the area runs from 10 to 85. A button 24 high
        // counts as 30, which puts the label's centre at 15 instead of 12.
        return {columns_[1] / 2, 0, (columns_[2] + columns_[3]) / 2, std::max(size_.height, kLowest)};
    }
    // Extra content is measured from the button's top-left corner here, not from the middle of the
    // label area.
    [[nodiscard]] engine::Vec2 extraContentOrigin() const override { return {}; }

private:
    struct Piece {
        TwoFrames view;
        Box box;
    };
    using Edges = std::array<double, 4>;

    /// The middle shrinks to nothing, but the corners never do.
    static Edges edges(double firstCorner, double whole, double lastCorner) {
        // A whole of 100 with corners of 20 and 30 gives edges 0, 20, 70, 100. A whole of 40 gives
        // 0, 20, 20, 50: the middle is empty and the pieces reach past the size asked for.
        const double middleEnd = std::max(firstCorner, whole - lastCorner);
        return {0, firstCorner, middleEnd, middleEnd + lastCorner};
    }

    Size size_;
    Edges columns_{};
    Edges rows_{};
    std::vector<Piece> pieces_;
};

}  // namespace

std::unique_ptr<WidgetLook> newWidgetLook(WidgetLookKind kind, engine::Group& button,
                                          const WidgetButtonOptions& options) {
    switch (kind) {
        case WidgetLookKind::Vector:
            // The shape joins the group before the look's constructor runs, so an over image is
            // added after it.
            return std::make_unique<VectorLook>(button, addShape(button, options), options);
        case WidgetLookKind::ImageFiles:
            return std::make_unique<SwappingLook>(button, addImageFile(button, options.defaultFile, options),
                                                  options);
        case WidgetLookKind::ImageSheet: return std::make_unique<SheetLook>(button, options);
        case WidgetLookKind::NineSlice: return std::make_unique<NineSliceLook>(button, options);
        case WidgetLookKind::None:
        case WidgetLookKind::Text: break;
    }
    // The text look and no look at all both end here. The button tells them apart by whether it
    // has a label.
    return nullptr;
}

}  // namespace qz
