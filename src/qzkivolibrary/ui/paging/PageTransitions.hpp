#pragma once

#include <optional>
#include <set>
#include <vector>

#include "engine/time/Easing.hpp"
#include "qzkivolibrary/core/Callback.hpp"
#include "qzkivolibrary/ui/paging/LineMosaic.hpp"

namespace qz {

class GameObject;

struct PageTransitionParams {
    double transitionTime = 0;
    double delayStep = 0;  ///< between the start of one page and that of the next
    engine::Easing transition = engine::easing::outQuad;
    bool invertedOrder = false;
    std::set<const PageBuilder*> ignoreBuilders{};
    Callback<engine::Node&> onStartPageTransition{};
    Callback<engine::Node&> onCompletePageTransition{};
    Callback<engine::Node&> onCancelPageTransition{};
    /// Runs one `delayStep` after the last page has arrived.
    Callback<> onComplete{};
};

/// Where the pages that a removal brings into view fly in from.
struct NewPagesOrigin {
    std::optional<double> x{};
    std::optional<double> y{};
};

/// Glides each built page that is out of place to its slot, on the tweens and timers of `controller`.
void transitionAllPagesToTargetPosition(GameObject& controller, const LineMosaic& model,
                                        const PageTransitionParams& params);

/// Takes the builders out of the model, closes the gaps, and then destroys the pages that have left the view.
void removePages(GameObject& controller, LineMosaic& model, const std::vector<PageBuilderPtr>& pageBuilders,
                 PageTransitionParams params, NewPagesOrigin newPages);

}  // namespace qz
