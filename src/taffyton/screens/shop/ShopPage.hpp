#pragma once

#include <memory>
#include <optional>
#include <string>

#include "qzkivolibrary/core/QZScreenDimensions.hpp"
#include "qzkivolibrary/ui/buttons/ButtonBasic.hpp"
#include "taffyton/screens/bases/ContentBase.hpp"

namespace qz {
class QZAnalytics;
}  // namespace qz

namespace taffyton {

class ContentStacks;

enum class ShopPageType { PreShop, Buildings, Stands, Decorations };

struct ShopPageParams {
    /// The table page that a list of buildings opens on, from 0; by default the last, with the newest.
    std::optional<int> initialFocus{};
};

/// What the hub shows, one at a time: a title bar with a close button, over content of the page's own.
class ShopPage : public ContentBase {
public:
    using Params = ShopPageParams;

    [[nodiscard]] ShopPageType type() const { return type_; }

    /// Finishes, and leaves the other page in its place. The credits display is locked meanwhile.
    void replaceWith(ShopPageType next, Params params = {});
    /// Brings the player to the table page of `next` at `params`: `replaceWith`, unless this is that page
    /// already and scrolls there itself.
    virtual void turnToTable(ShopPageType next, Params params) { replaceWith(next, params); }

    void layOut() override;

protected:
    /// The kit's screen names hold `screenName` while the page is started; its stacks are the hub's and the
    /// credits display's.
    /// display's.
    ShopPage(qz::QZContentStack& stack, const ScreenKit& kit, ShopPageType type, std::string screenName);

    /// Runs when the page starts. The origin of `content` is a little below the middle of the screen.
    virtual void buildContent(engine::Group& content) = 0;
    /// After the screen has changed size: for content placed from the screen's edges. The page itself has
    /// been centred again.
    virtual void layOutContent(engine::Group& /*content*/) {}

    /// Answers the bar, whose origin is the middle of the title's band.
    engine::GroupPtr addTitleBar(engine::Group& content, std::string title, double y);
    /// A button whose action runs only while `shopTakesInput`.
    [[nodiscard]] std::shared_ptr<qz::ButtonBasic> newButton(qz::ButtonBasicConfig config) const;
    /// `replaceWith`, but without the lock.
    void turnTo(ShopPageType next, Params params = {});
    /// Finishes, and closes the hub.
    void closeShop(Callback onClosed = {});

private:
    void onContentStart() final;
    void onContentStop() final;

    ShopPageType type_;
    std::string screenName_;
    std::shared_ptr<qz::QZSkeleton> rig_;
    std::weak_ptr<engine::Group> content_;
};

/// Keeps touches from the credits display and all beneath it, until a page has entered or the hub has gone.
void lockCreditsDisplay(const ContentStacks& stacks, const qz::ScreenDimensions& screen);

}  // namespace taffyton
