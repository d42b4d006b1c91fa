#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "qzkivolibrary/services/contents/Dialog.hpp"
#include "qzkivolibrary/services/contents/Stylesheets.hpp"
#include "qzkivolibrary/ui/style/TextStyles.hpp"

namespace qz {

class Text;

/// The look of the parental gate: a box with a header, the question over a calculator's number pad.
struct QZContentParentalGateStylesheet : DialogStylesheet {
    static constexpr std::string_view kPath =
        "qzkivolibrary.QZContents.QZContentParentalGate.QZContentParentalGateStylesheet";

    /// Where the pad's keys lie around the box's centre line.
    struct NumberPad {
        double xOffset = 80;
        double yOffset = 70;
        double initialY = -60;
    };

    explicit QZContentParentalGateStylesheet(const std::string& assetsFolder = ConfigQZ{}.libAssetsFolder);

    SheetPaths sheet;
    BoxStyle box;
    std::optional<BorderStyle> header;
    engine::Size boxDimensions{220, 300};
    /// Absent, the pad spreads wider.
    std::optional<NumberPad> answerNumbersOffsets = NumberPad{55, 55, -50};
    struct {
        std::optional<std::string> icon = "zestrune_logo";
        std::string answerBox = "holder_result";
        std::optional<std::string> eraseButton = "calculatorback";
        std::optional<std::string> titleHolder{};
    } images;
    struct {
        engine::Vec2 title{0, -138};
        engine::Vec2 icon{-100, -125};
        engine::Vec2 answer{40, -112};
        /// Inside the answer box.
        engine::Vec2 answerText{};
        /// Where the question ends; by default at the answer box's left edge.
        std::optional<engine::Vec2> question{};
        std::optional<engine::Vec2> titleHolder{};
    } positions;
    struct {
        TextStyle answerText;
        TextStyle title;
    } text;
    struct {
        ButtonOldStyle answerNumber;
        ButtonOldStyle closeButton;
        std::optional<ButtonOldStyle> eraseButton{};
    } button;
};

struct ParentalGateParams {
    StylesheetRef<QZContentParentalGateStylesheet> stylesheet{};
    std::function<void()> onRightAnswerEvent{};
    std::function<void()> onWrongAnswerEvent{};
    std::function<void()> onCloseEvent{};
};

/// Lets through only someone who can type the two-digit sum of two numbers. One try a showing; the caller
/// hears of the right answer, the wrong one or the close button once the gate has gone.
class QZContentParentalGate final : public Dialog {
public:
    static constexpr std::string_view kPath =
        "qzkivolibrary.QZContents.QZContentParentalGate.QZContentParentalGate";

    using Params = ParentalGateParams;

    QZContentParentalGate(QZContentStack& stack, const ServicesContext& services, Params params = {});

    [[nodiscard]] int correctAnswer() const { return correctAnswer_; }
    /// The digits typed so far.
    [[nodiscard]] const std::string& answer() const { return typed_; }

    /// Closes the gate; `callback` runs once it has gone.
    void finish(std::function<void()> callback);
    /// Picks the outcome of a typed answer and closes the gate with it.
    void checkAnswer(std::string_view answer);

private:
    void onDialogStart() override;
    void onPopInEnded() override { backKeyLock_.reset(); }

    void addQuestion(const QZContentParentalGateStylesheet& look, engine::Vec2 answerBoxLeft);
    void addNumberPad(const QZContentParentalGateStylesheet& look);
    void type(char digit);
    void erase();

    Params params_;
    int correctAnswer_ = 0;
    std::string typed_;
    std::shared_ptr<Text> answerText_;
    engine::Handle backKeyLock_;
};

}  // namespace qz
