/*
 * Shows a text as one image per letter, placed from a computed layout. A change of text, font or
 * size goes through `layOut`, which renews the layout and the box, matches images to letters, and
 * then places and colours them; a change of alignment needs only the placing. After `layOut`, the
 * first images in `letters_` correspond to the layout's letters index by index, and the other
 * methods count on that.
 */
#include "qzkivolibrary/ui/text/BitmapString.hpp"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/display/Display.hpp"
#include "engine/render/DrawList.hpp"
#include "qzkivolibrary/core/Print.hpp"
#include "qzkivolibrary/ui/text/Utf8.hpp"

namespace qz {
namespace {

/// A letter drawn with its corner on a whole pixel of the screen, as system-font text is: otherwise its
/// texels straddle the screen's pixels and it looks soft.
class Letter final : public engine::Image {
public:
    using Image::Image;

protected:
    void draw(engine::DrawList& list, const engine::DrawState& state) const override {
        const engine::Box box = localBounds().value_or(engine::Box{});
        const engine::Vec2 corner = state.transform.apply({box.xMin, box.yMin}) - list.view().pointAt({});
        const engine::Vec2 unit = display().screen().contentScale;
        engine::DrawState snapped = state;
        // `remainder` measures from the nearest whole pixel, on either side. With a unit of 0.5, a
        // corner at 10.3 gives -0.2 and moves to 10.5. Only the copied state shifts, so the
        // letter's own position stays exact.
        snapped.transform.tx -= std::remainder(corner.x, unit.x);
        snapped.transform.ty -= std::remainder(corner.y, unit.y);
        Image::draw(list, snapped);
    }
};

}  // namespace

BitmapString::BitmapString(engine::Display& display, BitmapFontPtr font, const PlainTextParams& params)
    : Text(display),
      font_(std::move(font)),
      text_(params.label),
      size_(params.size),
      maxSize_{params.width, params.height},
      align_(params.align),
      colorForCharacter_(params.colorForCharacter) {
    setPosition({params.x, params.y});
    layOut();
}

void BitmapString::setText(std::string_view text) {
    if (text == text_) return;
    text_ = text;
    layOut();
}

void BitmapString::setFont(BitmapFontPtr font) {
    font_ = std::move(font);
    layOut();
}

double BitmapString::fontSize() const {
    return size_.value_or(font_ ? font_->metrics.base : 0);
}

void BitmapString::setFontSize(double size) {
    size_ = size;
    layOut();
}

void BitmapString::setAlign(TextAlign align) {
    // Alignment changes neither the line breaks nor the box, so the layout is kept.
    align_ = align;
    placeLetters();
}

void BitmapString::layOut() {
    if (!glyphkit::isValidUtf8(text_)) {
        print("WARNING : QZBitmapText : skipping the bytes of {:?} that are not valid UTF-8", text_);
    }
    layout_ = font_ ? glyphkit::TextLayout::of(text_, font_->metrics, fontSize(), maxSize_.width)
                    : glyphkit::TextLayout{};

    const engine::Box lines = layout_.bounds();
    const double padding = std::max(maxSize_.height - lines.height(), 0.0) / 2;
    box_ = {0, lines.yMin - padding, std::max(lines.xMax, maxSize_.width), lines.yMax + padding};
    geometryChanged();

    for (std::size_t i = 0; i < layout_.letters.size(); ++i) {
        const auto [page, frame] = layout_.letters[i].sprite;
        const auto& sheet = font_->sheetFor(page, layout_.scale * display().screen().pixelsPerUnit());
        if (i == letters_.size()) {
            letters_.push_back(add<Letter>(sheet, frame));
            // `placeLetters` positions each letter by its top left corner.
            letters_[i]->setAnchor({0, 0});
        } else {
            letters_[i]->showFrame(sheet, frame);
        }
        // Set on reused images too, as one may have been a spare, hidden and scaled to 0.
        letters_[i]->setScale(layout_.scale);
        letters_[i]->setVisible(true);
    }
    for (const auto& spare : std::span(letters_).subspan(layout_.letters.size())) {
        // Even a hidden child counts towards the bounds of a turned group.
        spare->setVisible(false);
        spare->setScale(0);
        spare->setPosition(box_.center());
    }
    placeLetters();
    // A reused image may now show a character with another colour, so colours are applied afresh.
    applyFillColor(fillColor());
}

void BitmapString::placeLetters() {
    for (std::size_t i = 0; i < layout_.letters.size(); ++i) {
        const auto& letter = layout_.letters[i];
        // The room left in the line: in a box 200 wide, a line of 120 leaves 80, and a leading
        // share of 0.5 moves it by 40.
        const double spare = box_.width() - layout_.lines[letter.line].width();
        letters_[i]->setPosition(letter.topLeft + engine::Vec2{spare * leadingShare(align_), 0});
    }
}

void BitmapString::applyFillColor(const engine::Color& color) {
    for (std::size_t i = 0; i < layout_.letters.size(); ++i) {
        // A character's own colour replaces the fill colour entirely, its alpha included.
        const auto own = colorForCharacter_.find(layout_.letters[i].position);
        letters_[i]->setFillColor(own == colorForCharacter_.end() ? color : own->second);
    }
}

}  // namespace qz
