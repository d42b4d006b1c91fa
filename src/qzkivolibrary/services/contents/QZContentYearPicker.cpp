/*
 * Shows a wheel of years with one placeholder row among them and hands the year confirmed to the
 * caller. The constructor checks the target age, fills entries_ and then has addWheel make one row
 * for each entry, so entries_ must be complete by then. The wheel counts its rows from 1 and
 * entries_ from 0; addWheel and getYear both convert between the two. Confirming does nothing
 * until the focus has left the placeholder. Two back key handles, one for the opening and one for
 * the whole stay, are taken on start.
 */
#include "qzkivolibrary/services/contents/QZContentYearPicker.hpp"

#include <stdexcept>
#include <utility>

#include "engine/Engine.hpp"
#include "engine/render/Fonts.hpp"
#include "qzkivolibrary/services/Calendar.hpp"
#include "qzkivolibrary/services/contents/TiledDialogBox.hpp"
#include "qzkivolibrary/ui/style/QZStyle.hpp"
#include "qzkivolibrary/ui/touch/QZBackKeyListeners.hpp"

namespace qz {
namespace {

/// The links lie on the box's pale rim, where the blue of its outline reads and white would not.
constexpr engine::Color kLinkBlue{0.12, 0.27, 0.62};
constexpr double kTitleWidth = 300;
// This year and the 100 before it, which is why target ages run from 0 to 100.
constexpr int kYearsShown = 101;
// The height of each cell in the wheel, years and placeholder alike.
constexpr double kRowHeight = 24;
/// The mask's picture is drawn at four times the size it covers.
constexpr double kMaskScale = 0.25;

SheetPaths pickerSheet(const std::string& assetsFolder, std::string_view name) {
    return SheetPaths::in(assetsFolder + "QZContentYearPicker/", std::string(name));
}

TextStyle textOf(double size, engine::Color color) {
    return {std::string(engine::Fonts::kDefault), size, color};
}

}  // namespace

// Members are initialised in the order of their declaration, and button reads sheet, so sheet must
// stay declared ahead of button. The folder for the mask is spelled out because the mask is loaded
// as a picture of its own and not taken from the sheet.
QZContentYearPickerStylesheet::QZContentYearPickerStylesheet(const std::string& assetsFolder)
    : DialogStylesheet(assetsFolder),
      sheet(pickerSheet(assetsFolder, "QZContentYearPicker")),
      box(tiledDialogBox(pickerSheet(assetsFolder, "QZContentYearPickerTiles"))),
      header(tiledDialogHeader(pickerSheet(assetsFolder, "QZContentYearPickerTiles"))),
      scrollPicker{.mask = assetsFolder + "QZContentYearPicker/wheel_mask.png"},
      text{.title = textOf(15, kTiledDialogTitle),
           .subTitle = textOf(22, engine::kBlack),
           .years = textOf(18, engine::kBlack),
           .externalLink = textOf(14, kLinkBlue)},
      button{.arrowButton = tiledDialogButton(sheet, "bt_miniarrow_notpressed", "bt_miniarrow_pressed"),
             .confirmButton =
                 tiledDialogButton(sheet, "bt_quillmarklong_notpressed", "bt_quillmarklong_pressed")} {}

QZContentYearPicker::QZContentYearPicker(QZContentStack& stack, const ServicesContext& services,
                                         const QZLegalLinks& legalLinks, Params params)
    : Dialog(stack, services), params_(std::move(params)) {
    // Must come before the placeholder is inserted: an age of 101 would give the position -1,
    // ahead of the start of entries_.
    if (params_.targetAge < 0 || params_.targetAge > kYearsShown - 1)
        throw std::invalid_argument("QZContentYearPicker: targetAge must lie from 0 to 100");
    const auto look = resolveStylesheet(ui(), params_.stylesheet);
    applyStylesheet(look);

    // tm_year counts from 1900. The year is the local one, so it changes at the player's own
    // midnight.
    const int thisYear = localDate(ui().engine.clock.wallTime()).tm_year + 1900;
    // Oldest first: in 2024 this gives 1924 to 2024.
    for (int year = thisYear - (kYearsShown - 1); year <= thisYear; ++year) entries_.emplace_back(year);
    // Puts the placeholder right before the year of the target age. In 2024 with age 15 the
    // position is 100 - 15 = 85, where 2009 stood; 2009 moves to 86 and the list grows to 102
    // entries.
    entries_.insert(entries_.begin() + (kYearsShown - 1 - params_.targetAge), std::nullopt);

    const engine::Size size = look.boxDimensions;
    boxGroup().insert(
        ui().style.newBox({.style = look.box, .x = 0, .y = 0, .width = size.width, .height = size.height}));
    if (look.header) {
        boxGroup().insert(ui().style.newBorder(
            {.style = *look.header, .x = 0, .y = 0, .width = size.width, .height = size.height}));
    }
    if (look.images.icon) {
        boxGroup()
            .insert(ui().style.newImage(ImageStyle{*look.images.icon, look.sheet}))
            ->setPosition(look.positions.icon);
    }
    addWheel(look);
    if (look.images.titleHolder) {
        boxGroup()
            .insert(ui().style.newImage(ImageStyle{*look.images.titleHolder, look.sheet}))
            ->setPosition(look.positions.titleHolder.value_or(look.positions.title));
    }
    addTitle(ui().i18n.t("QZContentYearPicker Title"), look.text.title, look.positions.title, kTitleWidth);
    addTitle(ui().i18n.t("QZContentYearPicker Subtitle"), look.text.subTitle, look.positions.subTitle,
             kTitleWidth);
    // The release calls confirm directly, as confirm goes through buttonAction itself once it has
    // a year.
    boxGroup()
        .insert(ButtonOld::create(ui(), {.style = look.button.confirmButton,
                                         .label = ui().i18n.t("QZContentYearPicker Confirm"),
                                         .onRelease = [this] { confirm(); }}))
        ->setPosition(look.positions.confirmButton);
    boxGroup()
        .insert(legalLinks.newPrivacyPolicyAndTermsOfService(
            {.style = {.text = look.text.externalLink}, .buttonSound = look.buttonSound}))
        ->setPosition(look.positions.externalLinks);
}

// Builds the wheel in layers: the base, the masked window with the scrolling rows, the top picture
// and the arrows. The rows go into the window and not into the wheel, so that the mask applies to
// them alone.
void QZContentYearPicker::addWheel(const QZContentYearPickerStylesheet& look) {
    const auto& picker = look.scrollPicker;
    const auto wheel = boxGroup().add<engine::Group>();
    wheel->setPosition(look.positions.yearPicker);
    wheel->insert(ui().style.newImage(ImageStyle{picker.background, look.sheet}));

    const auto window = wheel->add<engine::Group>();
    engine::TexturePtr mask = ui().engine.display.textures().load(picker.mask);
    // Has to read the pointer before the next line moves it away.
    check(mask != nullptr, "ERROR : QZContentYearPicker : new - cant find mask {}", picker.mask);
    window->setMask({.texture = std::move(mask), .scale = {kMaskScale, kMaskScale}});

    // The placeholder's row, counted from 1: age 15 gives 86, which is entries_[85].
    const int placeholder = static_cast<int>(kYearsShown - params_.targetAge);
    ageScroll_ = Wheel::create(
        ui(),
        {.modelConfig = {.scrollableCoord = Axis::Y,
                         .maxLimitedSize = picker.maxLimitedSize,
                         .maxScrollableSize = picker.maxScrollableSize,
                         .minScrollableSize = picker.minScrollableSize},
         .controllerConfig = {.scrollSize = picker.scrollSize,
                              .focusedIndex = placeholder,
                              .touchAreaOffset = {picker.touchAreaOffset.x, picker.touchAreaOffset.y}}});
    // Shifts the rows left by half their width, so the default 80 gives -40.
    window->insert(ageScroll_)->setX(-picker.maxLimitedSize / 2);
    for (const auto& entry : entries_) {
        const std::string label = entry ? std::to_string(*entry) : std::string(kPlaceholder);
        // The label, style and offset are copied into the builder, since look and label are gone
        // by the time a row is built after the constructor has returned.
        ageScroll_->model().insertBuilder(std::make_shared<PageBuilder>(
            engine::Vec2{picker.maxLimitedSize, kRowHeight},
            [this, label, style = look.text.years, offset = picker.cellTextOffset](PageBuilder&) {
                return ui().style.newText({.label = label, .style = style, .x = offset.x, .y = offset.y});
            }));
    }
    gameObject_insert(*ageScroll_);
    ageScroll_->gameObject_start();
    // The position is asked of the model, so it can be set only after all the rows have been
    // inserted.
    ageScroll_->controller().setScrollPosition(
        ageScroll_->controller().getPositionOfBuilderInModel(placeholder).y);

    wheel->insert(ui().style.newImage(ImageStyle{picker.top, look.sheet}));
    addArrows(*wheel, look);
}

// Sets one arrow above the wheel for a step back and one below for a step on. As the years run
// from oldest to latest, the upper arrow leads to earlier ones.
void QZContentYearPicker::addArrows(engine::Group& wheel, const QZContentYearPickerStylesheet& look) {
    const double window = look.scrollPicker.scrollSize / 2;
    const auto arrow = [&](int step, double rotation) {
        const auto button = wheel.insert(ButtonOld::create(
            ui(), {.style = look.button.arrowButton, .onRelease = buttonAction([this, step] {
                                                         auto& controller = ageScroll_->controller();
                                                         // Steps from whatever row is focused at the tap, so
                                                         // arrows and dragging can be mixed.
                                                         controller.focusOnItem(controller.getFocusedIndex() +
                                                                                step);
                                                     })}));
        button->setRotation(rotation);
        // Makes the arrow's edge touch the window's: with a scrollSize of 120 and an arrow 20
        // high, its middle lies 60 + 10 = 70 from the centre.
        const double offset = window + button->height() / 2;
        button->setY(step < 0 ? -offset : offset);
    };
    arrow(-1, 0);
    // The same picture serves both ways, turned by half a circle for the lower arrow.
    arrow(1, 180);
}

// Turns the wheel's row, counted from 1, into an entry. With age 15 in 2024, row 86 is the
// placeholder and gives nothing, while row 87 gives 2009. A row outside the list gives nothing as
// well.
std::optional<int> QZContentYearPicker::getYear() const {
    const int index = ageScroll_->controller().getFocusedIndex();
    if (index < 1 || index > static_cast<int>(entries_.size())) return std::nullopt;
    return entries_[static_cast<std::size_t>(index - 1)];
}

void QZContentYearPicker::confirm() {
    const auto year = getYear();
    // On the placeholder the picker stays open and onConfirm is not called.
    if (!year) return;
    // The year is copied into the action, so the caller gets the one read above. onConfirm runs
    // before the closing begins.
    const auto act = buttonAction([this, year = *year] {
        if (params_.onConfirm) params_.onConfirm(year);
        finish({});
    });
    act();
}

void QZContentYearPicker::onDialogStart() {
    // The lock is dropped in onPopInEnded, while the exit question stays bound until finish or
    // onDialogStop.
    backKeyLock_ = ui().backKey.lock();
    confirmExit_ = ui().backKey.addConfirmExit();
}

void QZContentYearPicker::finish(std::function<void()> callback) {
    // Dropped before the closing starts, so the back key no longer brings up the exit question on
    // a picker that is going away.
    confirmExit_.reset();
    // The wrapper lets callers pass an empty callback, as confirm does; calling an empty
    // std::function would throw.
    Dialog::finish([callback = std::move(callback)] {
        if (callback) callback();
    });
}

}  // namespace qz
