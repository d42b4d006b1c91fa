/*
 * Builds a particle emitter from a JSON description and the caller's configuration. The
 * description is read from the table store and copied field by field into an engine definition,
 * where the configured texture and colours win over the described ones. A required field that is
 * missing ends the load with an error, while the others fall back to a default.
 */
#include "qzkivolibrary/media/QZParticleLoader.hpp"

#include <nlohmann/json.hpp>

#include <string>
#include <string_view>
#include <utility>

#include "qzkivolibrary/core/DataFile.hpp"
#include "qzkivolibrary/storage/TableStore.hpp"

namespace qz {
namespace {

using Definition = engine::EmitterDefinition;

/// The numbers that are 0 when absent.
constexpr std::pair<std::string_view, double Definition::*> kNumbers[] = {
    {"emissionRate", &Definition::emissionRate},
    {"particleLifespan", &Definition::particleLifespan},
    {"particleLifespanVariance", &Definition::particleLifespanVariance},
    {"angle", &Definition::angle},
    {"angleVariance", &Definition::angleVariance},
    {"speed", &Definition::speed},
    {"speedVariance", &Definition::speedVariance},
    {"radialAcceleration", &Definition::radialAcceleration},
    {"radialAccelerationVariance", &Definition::radialAccelerationVariance},
    {"tangentialAcceleration", &Definition::tangentialAcceleration},
    {"tangentialAccelerationVariance", &Definition::tangentialAccelerationVariance},
    {"startParticleSize", &Definition::startParticleSize},
    {"startParticleSizeVariance", &Definition::startParticleSizeVariance},
    {"finishParticleSizeVariance", &Definition::finishParticleSizeVariance},
    {"rotationStart", &Definition::rotationStart},
    {"rotationStartVariance", &Definition::rotationStartVariance},
    {"rotationEnd", &Definition::rotationEnd},
    {"rotationEndVariance", &Definition::rotationEndVariance},
};

// The name is a prefix: "gravity" reads "gravityX" and "gravityY".
engine::Vec2 readVector(const Json& description, const std::string& name) {
    return {fieldOr(description, name + "X", 0.0), fieldOr(description, name + "Y", 0.0)};
}

// Each component is replaced on its own, so a configuration may change only the alpha. An absent
// component is 1 for the start and finish colours, which gives opaque white, and 0 for their
// variances, which gives no variation.
engine::Color readColor(const Json& description, const std::string& name, double absent,
                        const ColorOverride& replaced = {}) {
    const auto component = [&](const char* suffix) { return fieldOr(description, name + suffix, absent); };
    return {replaced.r.value_or(component("Red")), replaced.g.value_or(component("Green")),
            replaced.b.value_or(component("Blue")), replaced.a.value_or(component("Alpha"))};
}

// The configName is read only as a check: its value is dropped, but a description without it is
// refused.
Definition readDefinition(const Json& description, const EmitterConfig& config) {
    (void)requiredField<std::string>(description, "configName");

    Definition definition;
    // The path and the name are joined as they are, so assetsPath must bring its own separator.
    // The description needs a texture name only when the configuration gives none.
    definition.textureFileName =
        config.assetsPath + (config.textureFileName
                                 ? *config.textureFileName
                                 : requiredField<std::string>(description, "textureFileName"));
    definition.additive = fieldOr(description, "additive", false);
    definition.duration = requiredField<double>(description, "duration");
    if (const auto most = optionalField<int>(description, "maxParticles")) {
        // The sign is tested before the cast, because a negative number would become a huge
        // unsigned one: -1 would turn into the largest std::size_t.
        if (*most < 0) throw JsonError("field \"maxParticles\" is negative");
        definition.maxParticles = static_cast<std::size_t>(*most);
    }
    for (const auto& [key, member] : kNumbers) definition.*member = fieldOr(description, key, 0.0);
    // This one stays optional instead of joining kNumbers, so that an absent size can be told from
    // a size of 0.
    definition.finishParticleSize = optionalField<double>(description, "finishParticleSize");
    definition.sourcePositionVariance = readVector(description, "sourcePositionVariance");
    definition.gravity = readVector(description, "gravity");
    definition.startColor = readColor(description, "startColor", 1, config.startColor);
    definition.startColorVariance = readColor(description, "startColorVariance", 0);
    definition.finishColor = readColor(description, "finishColor", 1, config.finishColor);
    definition.finishColorVariance = readColor(description, "finishColorVariance", 0);
    return definition;
}

}  // namespace

std::shared_ptr<ParticleEmitter> QZParticleLoader::newEmitter(const EmitterConfig& config) const {
    // Reading happens inside the callback too, so a missing file is reported through parseDataFile
    // with its path, just like a bad field.
    const Definition definition = parseDataFile(config.filePath, [&] {
        const auto description = files_.read({config.filePath, config.baseDir});
        if (!description) throw JsonError("the particle description is missing or is not JSON");
        return readDefinition(*description, config);
    });
    return std::make_shared<ParticleEmitter>(core_, definition);
}

}  // namespace qz
