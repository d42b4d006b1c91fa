#pragma once

#include "qzkivolibrary/ui/UiContext.hpp"

namespace qz {

class QZAudio;
class QZParticleLoader;
class RigCache;

/// What rigs are built with. `QZLibrary` owns it; keep it by reference.
struct SkeletalContext : UiContext {
    QZAudio& audio;
    QZParticleLoader& particles;
    RigCache& rigs;
};

}  // namespace qz
