#pragma once

#include <memory>

#include "qzkivolibrary/media/EmitterConfig.hpp"
#include "qzkivolibrary/media/ParticleEmitter.hpp"

namespace qz {

class TableStore;

/// Turns particle descriptions into emitters.
class QZParticleLoader {
public:
    QZParticleLoader(const CoreContext& core, TableStore& files) : core_(core), files_(files) {}

    /// An emitter that is in no group yet, but already emitting. Throws an error that names the description
    /// or the texture when one is missing or damaged.
    [[nodiscard]] std::shared_ptr<ParticleEmitter> newEmitter(const EmitterConfig& config) const;

private:
    const CoreContext& core_;
    TableStore& files_;
};

}  // namespace qz
