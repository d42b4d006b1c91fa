#pragma once

#include <cstddef>
#include <memory>
#include <string_view>
#include <vector>

#include "qzkivolibrary/core/Signal.hpp"
#include "qzkivolibrary/services/contents/Dialog.hpp"
#include "qzkivolibrary/services/rating/FeedbackParams.hpp"
#include "qzkivolibrary/ui/style/StateImage.hpp"

namespace qz {

class QZStateButton;
class Text;

inline const Signal<> kScreeningStarted{"QZContents", "QZScreening", "start"};
inline const Signal<> kScreeningStopped{"QZContents", "QZScreening", "stop"};

/// Lets the player give the app its stars, and then runs the action of the star chosen.
class QZContentScreening final : public Dialog {
public:
    static constexpr std::string_view kPath =
        "qzkivolibrary.QZContents.QZContentScreening.QZContentScreening";
    using Params = FeedbackParams;

    QZContentScreening(QZContentStack& stack, const ServicesContext& services, const Params& params = {});

    /// Lights that many stars. Voting takes at least one.
    void selectIndex(std::size_t count);
    [[nodiscard]] std::size_t selectedIndex() const { return selected_; }
    [[nodiscard]] const auto& starImages() const { return starImages_; }

private:
    void onDialogStart() override;
    void onDialogStop() override;

    /// Answers how wide the question may be.
    double addBox(const QZContentFeedbackStylesheet& stylesheet);
    void addStars(const QZContentFeedbackStylesheet& stylesheet);
    void addButtons(const QZContentFeedbackStylesheet& stylesheet);
    void later();
    void vote();

    std::vector<Star> stars_;
    std::vector<std::shared_ptr<StateImage<bool>>> starImages_;
    std::shared_ptr<Text> starText_;
    std::shared_ptr<QZStateButton> confirmButton_;
    std::size_t selected_ = 0;
};

}  // namespace qz
