/*
 * Asks for the answer to a random sum and closes with the right or the wrong event as soon as two
 * digits are typed. The constructor places the controls from the stylesheet, sets the question and
 * wires the number pad to type and erase, which share typed_ and the text that shows it. The
 * second digit leads through checkAnswer to finish, which makes the dialog inactive, so further
 * presses on the pad do nothing. The close button and the back key leave without an answer.
 */
#include "qzkivolibrary/services/contents/QZContentParentalGate.hpp"

#include <fmt/format.h>

#include <utility>

#include "engine/Engine.hpp"
#include "engine/render/Fonts.hpp"
#include "qzkivolibrary/services/contents/TiledDialogBox.hpp"
#include "qzkivolibrary/ui/style/QZStyle.hpp"
#include "qzkivolibrary/ui/touch/QZBackKeyListeners.hpp"

namespace qz {
namespace {

constexpr double kTitleWidth = 300;
/// From the box's top right corner to the close button's centre.
constexpr engine::Vec2 kCloseInset{5, 5};

SheetPaths gateSheet(const std::string& assetsFolder, std::string_view name) {
    return SheetPaths::in(assetsFolder + "QZContentParentalGate/", std::string(name));
}

}  // namespace

// The buttons are built from the sheet member, so sheet has to be declared before button in the
// class: members are initialised in the order of their declaration.
QZContentParentalGateStylesheet::QZContentParentalGateStylesheet(const std::string& assetsFolder)
    : DialogStylesheet(assetsFolder),
      sheet(gateSheet(assetsFolder, "QZContentParentalGate")),
      box(tiledDialogBox(gateSheet(assetsFolder, "QZContentParentalGateTiles"))),
      header(tiledDialogHeader(gateSheet(assetsFolder, "QZContentParentalGateTiles"))),
      text{.answerText = {std::string(engine::Fonts::kDefault), 22, engine::kBlack},
           .title = {std::string(engine::Fonts::kDefault), 15, kTiledDialogTitle}},
      button{.answerNumber = tiledDialogButton(sheet, "bt_number_notpressed", "bt_number_pressed", 20),
             .closeButton =
                 tiledDialogButton(sheet, "bt_closesimple_notpressed", "bt_closesimple_pressed", 12)} {}

QZContentParentalGate::QZContentParentalGate(QZContentStack& stack, const ServicesContext& services,
                                             Params params)
    : Dialog(stack, services), params_(std::move(params)) {
    const auto look = resolveStylesheet(ui(), params_.stylesheet);
    applyStylesheet(look);

    const engine::Size size = look.boxDimensions;
    // Later children are drawn over earlier ones, so the box comes first and the title's holder
    // goes in before the title.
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

    const auto answerBox =
        boxGroup().insert(ui().style.newImage(ImageStyle{look.images.answerBox, look.sheet}));
    answerBox->setPosition(look.positions.answer);
    answerText_ =
        boxGroup().insert(ui().style.newText({.label = "",
                                              .style = look.text.answerText,
                                              .x = look.positions.answer.x + look.positions.answerText.x,
                                              .y = look.positions.answer.y + look.positions.answerText.y}));
    // Hands over the middle of the answer box's left edge: a box 60 wide at x = 40 gives x = 10.
    // The question ends there unless the stylesheet names another place.
    addQuestion(look, {look.positions.answer.x - answerBox->width() / 2, look.positions.answer.y});
    addNumberPad(look);

    if (look.images.titleHolder) {
        boxGroup()
            .insert(ui().style.newImage(ImageStyle{*look.images.titleHolder, look.sheet}))
            ->setPosition(look.positions.titleHolder.value_or(look.positions.title));
    }
    addTitle(ui().i18n.t("QZContentParentalGate Title"), look.text.title, look.positions.title, kTitleWidth);

    const auto close = boxGroup().insert(
        ButtonOld::create(ui(), {.style = look.button.closeButton,
                                 .onRelease = buttonAction([this] { finish(params_.onCloseEvent); })}));
    // The box is centred on the group's origin and y grows downwards, so a box of 300 x 200 has
    // its close button at (145, -95).
    close->setPosition({size.width / 2 - kCloseInset.x, -size.height / 2 + kCloseInset.y});
}

void QZContentParentalGate::addQuestion(const QZContentParentalGateStylesheet& look,
                                        engine::Vec2 answerBoxLeft) {
    // The answer must have two digits, because type checks it at the second one.
    correctAnswer_ = ui().engine.random.integer(10, 99);
    // Staying below the answer keeps both numbers at 1 or more. An answer of 42 with a first
    // number of 17 reads "17 + 25 = ", and 10 with 3 reads "03 + 07 = ".
    const int first = ui().engine.random.integer(1, correctAnswer_ - 1);
    const engine::Vec2 end = look.positions.question.value_or(answerBoxLeft);
    boxGroup().insert(
        ui().style.newText({.label = fmt::format("{:02d} + {:02d} = ", first, correctAnswer_ - first),
                            .style = look.text.answerText,
                            .x = end.x,
                            .y = end.y,
                            .anchorX = 1}));
}

void QZContentParentalGate::addNumberPad(const QZContentParentalGateStylesheet& look) {
    const auto pad = look.answerNumbersOffsets.value_or(QZContentParentalGateStylesheet::NumberPad{});
    // Column 1 is the middle one, at x = 0, and rows count downwards from 0. With offsets of 40
    // and 30 and an initialY of -20, column 2 of row 3 lies at (40, 70).
    const auto keyAt = [&](int column, int row) {
        return engine::Vec2{(column - 1) * pad.xOffset, pad.initialY + row * pad.yOffset};
    };
    constexpr const char* kRows[] = {"789", "456", "123"};
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 3; ++column) {
            const char digit = kRows[row][column];
            boxGroup()
                .insert(ButtonOld::create(ui(), {.style = look.button.answerNumber,
                                                 .label = std::string(1, digit),
                                                 .onRelease = buttonAction([this, digit] { type(digit); })}))
                ->setPosition(keyAt(column, row));
        }
    }
    boxGroup()
        .insert(ButtonOld::create(ui(), {.style = look.button.answerNumber,
                                         .label = "0",
                                         .onRelease = buttonAction([this] { type('0'); })}))
        ->setPosition(keyAt(1, 3));

    // An erase key of its own style, else a blank number key that shows the erase image, else none.
    ButtonOldConfig eraseKey{.onRelease = buttonAction([this] { erase(); })};
    if (look.button.eraseButton) {
        eraseKey.style = *look.button.eraseButton;
    } else if (look.images.eraseButton) {
        eraseKey.style = look.button.answerNumber;
        eraseKey.extraContent = {
            .normal = {.group = ui().style.newImage(ImageStyle{*look.images.eraseButton, look.sheet})}};
    } else {
        // With neither a style nor an image there is no erase key, and a typed digit then stays
        // until the dialog closes.
        return;
    }
    boxGroup().insert(ButtonOld::create(ui(), std::move(eraseKey)))->setPosition(keyAt(2, 3));
}

void QZContentParentalGate::onDialogStart() {
    backKeyLock_ = ui().backKey.lock();
    // The back key closes the gate without any event, unlike the close button, which reports
    // onCloseEvent. It also makes no click, as the action does not pass through buttonAction.
    bindBackKey([this] { finish({}); });
}

void QZContentParentalGate::finish(std::function<void()> callback) {
    // Calling an empty std::function throws, so an event that was left unset is skipped here. The
    // dialog closes either way.
    Dialog::finish([callback = std::move(callback)] {
        if (callback) callback();
    });
}

void QZContentParentalGate::checkAnswer(std::string_view answer) {
    // The comparison is between texts. That works because the answer is at least 10 and so has no
    // leading zero: a typed "07" is simply wrong.
    finish(answer == std::to_string(correctAnswer_) ? params_.onRightAnswerEvent
                                                    : params_.onWrongAnswerEvent);
}

void QZContentParentalGate::type(char digit) {
    typed_ += digit;
    answerText_->setText(typed_);
    // Typing 4 and then 2 checks "42" at once, without a confirm key. A wrong first digit can be
    // erased, but the second one is final.
    if (typed_.size() == 2) checkAnswer(typed_);
}

void QZContentParentalGate::erase() {
    // A press with nothing typed has to stop here, since pop_back on an empty string is undefined.
    if (typed_.empty()) return;
    typed_.pop_back();
    answerText_->setText(typed_);
}

}  // namespace qz
