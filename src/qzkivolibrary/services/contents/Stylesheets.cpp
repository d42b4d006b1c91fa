/*
 * Builds the default looks of the dialogues from an assets folder and registers a factory for each
 * with the module registry. The helpers make the text styles, buttons and boxes that the
 * stylesheet constructors put together, so a change in one of them shows in several dialogues. The
 * feedback look is registered twice, the second time under the screening path with another font.
 */
#include "qzkivolibrary/services/contents/Stylesheets.hpp"

#include <memory>

#include "engine/render/Fonts.hpp"
#include "qzkivolibrary/services/contents/QZContentParentalGate.hpp"
#include "qzkivolibrary/services/contents/QZContentYearPicker.hpp"

namespace qz {
namespace {

// Names of two pictures in the feedback sheet. They are bare pointers, so they should point to
// string literals, as the constants below do.
struct ButtonFrames {
    const char* released;
    const char* pressed;
};

constexpr ButtonFrames kShortButton{"bt_quillmarkshort_notpressed", "bt_quillmarkshort_pressed"};
constexpr ButtonFrames kLongButton{"bt_quillmarklong_notpressed", "bt_quillmarklong_pressed"};
constexpr engine::Color kThreeQuarterBlack{0, 0, 0, 0.75};
constexpr ButtonPair<engine::Color> kLabelColor{engine::kBlack, kThreeQuarterBlack};
/// The middle of a button's face, above its lip.
constexpr double kLabelY = -2;
// Added to kLabelY while a rating button is pressed, so its label goes from -2 to 1 and follows
// the face down.
constexpr double kPressedLabelDrop = 3;

TextStyle blackText(double size) {
    return {std::string(engine::Fonts::kDefault), size, engine::kBlack};
}

// The feedback, rating and blocked version looks all take their button pictures from this one
// sheet.
SheetPaths feedbackSheet(const std::string& assetsFolder) {
    return SheetPaths::in(assetsFolder + "QZContentFeedback/", "QZContentFeedback");
}

// The font size is fixed at 15 here; a look that needs another size on screen scales the button,
// as the blocked version does.
ButtonStyle dialogButton(ButtonFrames frames, const std::string& assetsFolder) {
    return {.defaultImage = frames.released,
            .overImage = frames.pressed,
            .sheet = feedbackSheet(assetsFolder),
            .labelStyle = {.font = std::string(engine::Fonts::kDefault),
                           .fontSize = 15,
                           .labelColor = kLabelColor,
                           .labelYOffset = kLabelY}};
}

// Unlike dialogButton it takes the font size and moves the label on a press. Only the style is
// filled in; the other members of the button keep their defaults.
QZContentRatingStylesheet::Button ratingButton(ButtonFrames frames, double fontSize,
                                               const std::string& assetsFolder) {
    return {{.defaultImage = frames.released,
             .overImage = frames.pressed,
             .sheet = feedbackSheet(assetsFolder),
             .fontSize = fontSize,
             .labelColor = kLabelColor,
             .labelYOffset = kLabelY,
             .pressedLabelYOffset = kLabelY + kPressedLabelDrop}};
}

/// The box is all top border: its pieces are as high as it is.
BoxStyle ratingBox(const std::string& assetsFolder) {
    // Serves both as the room left for the corners and as the inset of the content, so the two
    // change together.
    constexpr double kInset = 44;
    const auto tiles = SheetPaths::in(assetsFolder + "QZContentRating/", "QZContentRatingTiles");
    const ImageStyle corner{"box_quillmarksimple_left", tiles};
    // The centre piece is tiled between the corners: in a box 300 wide it fills 300 - 2 * 44 =
    // 212. The right corner is the left picture mirrored by an xScale of -1.
    const BorderStyle border{.topBorder = {.image = ImageStyle{"box_quillmarksimple_center", tiles},
                                           .fill = Tiling{},
                                           .insetLeft = kInset,
                                           .insetRight = kInset},
                             .topLeftCorner = {.image = corner},
                             .topRightCorner = {.image = corner, .xScale = -1}};
    // The fill is transparent, so what shows of the box comes from the border's pictures.
    return {.color = engine::kTransparent, .inset = {kInset, kInset, kInset, kInset}, .border = border};
}

// Works for a type with a kPath and a constructor that takes the assets folder. The factory holds
// its own copy of the folder, so it does not depend on the caller's string still being there when
// it runs.
template <class Stylesheet>
void define(QZRequire& modules, const std::string& assetsFolder) {
    modules.define<const Stylesheet>(std::string(Stylesheet::kPath),
                                     [assetsFolder] { return std::make_shared<Stylesheet>(assetsFolder); });
}

}  // namespace

// Each stylesheet built makes its own button sound, as this base constructor runs for every one of
// them.
DialogStylesheet::DialogStylesheet(const std::string& assetsFolder)
    : background{.color = kThreeQuarterBlack},
      buttonSound(makeSound(
          {.file = assetsFolder + "Sounds/snd_generic_button.ogg", .mediaAPIType = MediaApiType::Sfx})) {}

QZContentFeedbackStylesheet::QZContentFeedbackStylesheet(const std::string& assetsFolder)
    : DialogStylesheet(assetsFolder),
      sheet(feedbackSheet(assetsFolder)),
      text{.title = blackText(12), .stars = blackText(15)},
      button{.later = dialogButton(kShortButton, assetsFolder),
             .confirmEnabled = dialogButton(kLongButton, assetsFolder),
             .confirmDisabled = dialogButton({kLongButton.pressed, kLongButton.pressed}, assetsFolder)} {
    // With the pressed picture for both states and one colour for both labels, a touch on the
    // disabled button changes nothing in its look.
    button.confirmDisabled.labelStyle.labelColor = {engine::kBlack, engine::kBlack};
}

// The cancel button starts as a copy of the later button. This reads a member already built, so
// rateLaterButton must be declared before rateCancelButton.
QZContentRatingStylesheet::QZContentRatingStylesheet(const std::string& assetsFolder)
    : DialogStylesheet(assetsFolder),
      box(ratingBox(assetsFolder)),
      title(blackText(14)),
      rateLaterButton(ratingButton(kShortButton, 10, assetsFolder)),
      rateCancelButton(rateLaterButton),
      rateButton(ratingButton(kLongButton, 15, assetsFolder)) {}

// Both buttons use the feedback faces and differ in scale: confirm is enlarged to 1.25 and later
// reduced to 0.75, labels included.
QZContentBlockedVersionStylesheet::QZContentBlockedVersionStylesheet(const std::string& assetsFolder)
    : DialogStylesheet(assetsFolder),
      boxImage{"box_rating", feedbackSheet(assetsFolder)},
      title(blackText(15)),
      confirm{.style = dialogButton(kLongButton, assetsFolder), .position = {0, 18}, .scale = {1.25, 1.25}},
      later{.style = dialogButton(kShortButton, assetsFolder), .position = {0, 62}, .scale = {0.75, 0.75}} {}

// Each path gets one factory; a new dialogue look needs a line here to be found by its path.
void defineDialogStylesheets(QZRequire& modules, const std::string& assetsFolder) {
    define<QZContentFeedbackStylesheet>(modules, assetsFolder);
    define<QZContentRatingStylesheet>(modules, assetsFolder);
    define<QZContentBlockedVersionStylesheet>(modules, assetsFolder);
    define<QZContentParentalGateStylesheet>(modules, assetsFolder);
    define<QZContentYearPickerStylesheet>(modules, assetsFolder);

    // Has the same type as the feedback look defined above, so only the path tells the two apart.
    modules.define<const QZContentFeedbackStylesheet>(std::string(kScreeningStylesheetPath), [assetsFolder] {
        constexpr const char* kFont = "helvetica";
        auto look = std::make_shared<QZContentFeedbackStylesheet>(assetsFolder);
        look->text.title.font = look->text.stars.font = kFont;
        // The font sits in each button's own label style, so it has to be set on all three; a
        // button added to the look must be listed here too.
        for (auto* style :
             {&look->button.later, &look->button.confirmEnabled, &look->button.confirmDisabled}) {
            style->labelStyle.font = kFont;
        }
        return look;
    });
}

}  // namespace qz
