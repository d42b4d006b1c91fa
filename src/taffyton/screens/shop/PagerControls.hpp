#pragma once

#include <memory>
#include <vector>

#include "engine/display/Group.hpp"
#include "qzkivolibrary/core/GameObject.hpp"
#include "qzkivolibrary/ui/style/StateImage.hpp"

namespace qz {
class LineSnapScroll;
struct SkeletalContext;
struct UiContext;
}  // namespace qz

namespace taffyton {

struct Sounds;

/// Something beside a table that turns its pages, and follows them in every frame.
class PagerControl : public engine::Group, public qz::GameObject {
protected:
    /// `pager` must have started first, and last as long as this runs.
    PagerControl(const qz::SkeletalContext& context, const Sounds& sounds, qz::LineSnapScroll& pager);

    virtual void update() = 0;
    void playClick() const;
    [[nodiscard]] qz::LineSnapScroll& pager() const { return pager_; }

private:
    void onStart() final;

    const qz::SkeletalContext& context_;
    const Sounds& sounds_;
    qz::LineSnapScroll& pager_;
};

/// A row of marks, one for each page, of which the focused page's is lit.
class PageMarker final : public PagerControl {
public:
    PageMarker(const qz::SkeletalContext& context, const Sounds& sounds, qz::LineSnapScroll& pager,
               int pageCount);

private:
    void update() override;

    std::vector<std::shared_ptr<qz::StateImage<bool>>> marks_;
    int shownPage_ = -1;
};

/// An arrow near each edge of the screen, shown when there is a page that way.
class Arrows final : public PagerControl {
public:
    Arrows(const qz::SkeletalContext& context, const Sounds& sounds, qz::LineSnapScroll& pager,
           int pageCount);

private:
    void update() override;
    engine::NodePtr addArrow(const qz::UiContext& ui, int direction);

    int pageCount_;
    engine::NodePtr left_;
    engine::NodePtr right_;
};

}  // namespace taffyton
