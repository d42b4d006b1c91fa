#pragma once

#include <memory>
#include <string_view>

#include "qzkivolibrary/ui/buttons/ButtonBasic.hpp"
#include "taffyton/screens/counters/UpdatableText.hpp"

namespace qz {
class QZCredits;
struct ScreenDimensions;
struct UiContext;
}  // namespace qz

namespace taffyton {

/// The counter of one credit. It lags behind the balance by the tokens that have yet to land on it.
class CreditButton final : public qz::ButtonBasic, public qz::GameObject {
public:
    struct Params {
        qz::ButtonBasicConfig button;  ///< its contents must be a group
        std::string_view credit;
        UpdatableText::Config text;
        CountSettings transition{};
    };

    CreditButton(const qz::UiContext& ui, const qz::QZCredits& credits, Params params);

    [[nodiscard]] const UpdatableText& label() const { return *label_; }
    /// Counts to the balance, whatever is still flying.
    void update();

private:
    void onStart() override;
    void countTo(double amount);
    [[nodiscard]] double balance() const;

    const qz::QZCredits& credits_;
    std::string_view credit_;
    CountSettings textTransition_;
    std::shared_ptr<UpdatableText> label_;
    double currentTargetAmount_;
};

/// A place in the row of counters along the top of the screen, `fraction` of the way from left to right.
[[nodiscard]] engine::Vec2 counterPosition(const qz::ScreenDimensions& screen, double fraction);
/// The places of the coins and the gems in that row.
inline constexpr double kCoinCounterAt = 307.0 / 480;
inline constexpr double kGemCounterAt = 427.0 / 480;

/// The two counters, each at its place in that row. Make them game-object children.
[[nodiscard]] std::shared_ptr<CreditButton> newCoinCounter(const qz::UiContext& ui,
                                                           const qz::QZCredits& credits);
[[nodiscard]] std::shared_ptr<CreditButton> newGemCounter(const qz::UiContext& ui,
                                                          const qz::QZCredits& credits);

}  // namespace taffyton
