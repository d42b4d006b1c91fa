#pragma once

#include <memory>
#include <vector>

#include "engine/display/Group.hpp"
#include "qzkivolibrary/core/GameObject.hpp"
#include "qzkivolibrary/ui/style/StateImage.hpp"

namespace qz {
class LineSnapScroll;
}

namespace taffyton {

struct GameContext;

/// Something beside a table that turns its pages, and follows them in every frame.
class PagerControl : public engine::Group, public qz::GameObject {
protected:
    /// `pager` must have started first, and last as long as this runs.
    PagerControl(const GameContext& game, qz::LineSnapScroll& pager);

    virtual void update() = 0;
    void playClick() const;
    [[nodiscard]] qz::LineSnapScroll& pager() const { return pager_; }

private:
    void onStart() final;

    const GameContext& game_;
    qz::LineSnapScroll& pager_;
};

/// A row of marks, one for each page, of which the focused page's is lit.
class PageMarker final : public PagerControl {
public:
    PageMarker(const GameContext& game, qz::LineSnapScroll& pager, int pageCount);

private:
    void update() override;

    std::vector<std::shared_ptr<qz::StateImage<bool>>> marks_;
    int shownPage_ = -1;
};

/// An arrow near each edge of the screen, shown when there is a page that way.
class Arrows final : public PagerControl {
public:
    Arrows(const GameContext& game, qz::LineSnapScroll& pager, int pageCount);

private:
    void update() override;
    engine::NodePtr addArrow(const GameContext& game, int direction);

    int pageCount_;
    engine::NodePtr left_;
    engine::NodePtr right_;
};

}  // namespace taffyton
