#pragma once

namespace qz {
class QZAnalytics;
struct SkeletalContext;
}  // namespace qz

namespace taffyton {

class ContentStacks;
struct Sounds;

/// What every screen and popup of the game is built with: the library's context for rigs and widgets, the
/// stacks that further screens and popups are pushed on, the sounds and the screen names held in analytics.
/// `Game` builds it once; it refers to `Game`'s members, so copy it freely but let it outlive nothing of
/// theirs. A screen takes what it alone uses beside it, in its own parameters.
struct ScreenKit {
    const qz::SkeletalContext& rigs;
    ContentStacks& stacks;
    const Sounds& sounds;
    qz::QZAnalytics& screenNames;
};

}  // namespace taffyton
