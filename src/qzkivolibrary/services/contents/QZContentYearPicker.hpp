#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "qzkivolibrary/services/contents/Dialog.hpp"
#include "qzkivolibrary/services/contents/Stylesheets.hpp"
#include "qzkivolibrary/services/web/QZLegalLinks.hpp"
#include "qzkivolibrary/ui/paging/LineMosaicSnapScroll.hpp"
#include "qzkivolibrary/ui/paging/ScrollPages.hpp"
#include "qzkivolibrary/ui/style/TextStyles.hpp"

namespace qz {

/// The look of the year picker: a box with a header over a wheel of years, a confirm button and the legal
/// links.
struct QZContentYearPickerStylesheet : DialogStylesheet {
    static constexpr std::string_view kPath =
        "qzkivolibrary.QZContents.QZContentYearPicker.QZContentYearPickerStylesheet";

    struct ScrollPicker {
        std::string background = "wheel_base";
        std::string top = "wheel_top";
        std::string mask;
        double maxLimitedSize = 80;
        double maxScrollableSize = 70;
        double minScrollableSize = -60;
        double scrollSize = 120;
        engine::Vec2 touchAreaOffset{0, -57};
        engine::Vec2 cellTextOffset{};
    };

    explicit QZContentYearPickerStylesheet(const std::string& assetsFolder = ConfigQZ{}.libAssetsFolder);

    SheetPaths sheet;
    BoxStyle box;
    std::optional<BorderStyle> header;
    engine::Size boxDimensions{220, 310};
    struct {
        std::optional<std::string> icon = "zestrune_logo";
        std::optional<std::string> titleHolder{};
    } images;
    ScrollPicker scrollPicker;
    struct {
        engine::Vec2 title{0, -138};
        engine::Vec2 icon{-100, -125};
        engine::Vec2 subTitle{0, -112};
        engine::Vec2 confirmButton{0, 100};
        engine::Vec2 yearPicker{0, -10};
        engine::Vec2 externalLinks{0, 140};
        std::optional<engine::Vec2> titleHolder{};
    } positions;
    struct {
        TextStyle title;
        TextStyle subTitle;
        TextStyle years;
        TextStyle externalLink;
    } text;
    struct {
        ButtonOldStyle arrowButton;
        ButtonOldStyle confirmButton;
    } button;
};

struct YearPickerParams {
    StylesheetRef<QZContentYearPickerStylesheet> stylesheet{};
    /// The wheel opens on the placeholder, just before the year this many years ago; from 0 to 100.
    int targetAge = 15;
    std::function<void(int year)> onConfirm{};
};

/// A wheel of the last 101 years, on which the player sets a birth year and confirms it. It cannot be
/// dismissed otherwise: there the back key asks whether to leave the app.
class QZContentYearPicker final : public Dialog {
public:
    static constexpr std::string_view kPath =
        "qzkivolibrary.QZContents.QZContentYearPicker.QZContentYearPicker";
    static constexpr std::string_view kPlaceholder = "----";
    using Params = YearPickerParams;
    using Wheel = ScrollPages<LineMosaic, LineMosaicSnapScroll>;

    /// Throws `std::invalid_argument` for a target age outside 0 to 100.
    QZContentYearPicker(QZContentStack& stack, const ServicesContext& services,
                        const QZLegalLinks& legalLinks, Params params = {});

    /// The focused entry's year, or nothing on the placeholder.
    [[nodiscard]] std::optional<int> getYear() const;
    /// Top to bottom; the placeholder is nothing.
    [[nodiscard]] const std::vector<std::optional<int>>& entries() const { return entries_; }
    [[nodiscard]] Wheel& ageScroll() const { return *ageScroll_; }

    /// Closes the picker; `callback` runs once it has gone.
    void finish(std::function<void()> callback);

private:
    void onDialogStart() override;
    void onPopInEnded() override { backKeyLock_.reset(); }
    void onDialogStop() override { confirmExit_.reset(); }

    void addWheel(const QZContentYearPickerStylesheet& look);
    void addArrows(engine::Group& wheel, const QZContentYearPickerStylesheet& look);
    void confirm();

    Params params_;
    std::vector<std::optional<int>> entries_;
    std::shared_ptr<Wheel> ageScroll_;
    engine::Handle backKeyLock_;
    engine::Handle confirmExit_;
};

}  // namespace qz
