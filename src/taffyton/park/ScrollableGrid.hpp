#pragma once

#include "qzkivolibrary/ui/paging/ScrollPages.hpp"
#include "taffyton/park/Isometric.hpp"
#include "taffyton/park/Scroll2D.hpp"

namespace taffyton {

/// The park's view, as large as the screen and at its centre, with every layer in place. `model()` is the
/// grid, `controller()` the camera and `content()` the world.
class ScrollableGrid final : public qz::ScrollPages<Isometric, Scroll2D> {
public:
    explicit ScrollableGrid(const qz::UiContext& ui);

    /// The node that turns taps on the park into selections. Throws before the park screen has laid it.
    [[nodiscard]] engine::Node& tapCatcher() const;

    /// Takes the screen's new size and centre; the world stays where it was under the view.
    void layOut();

private:
    const qz::UiContext& ui_;
};

}  // namespace taffyton
