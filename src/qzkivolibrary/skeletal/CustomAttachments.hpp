#pragma once

#include <map>
#include <memory>
#include <string>

#include "qzkivolibrary/skeletal/SkeletonConfig.hpp"

namespace qz {

class ParticleEmitter;
struct SkeletalContext;

/// Builds one skeleton's custom attachments, and works its emitters and sounds as the rig's events say.
class CustomAttachments {
public:
    CustomAttachments(const SkeletalContext& context, const CustomAttachmentConfigs& configs)
        : context_(context), configs_(configs) {}

    /// Never null: throws for an unknown kind, a name without a configuration, or a builder that makes
    /// nothing.
    [[nodiscard]] Built<engine::Node> build(const CustomAttachmentName& names, QZSkeleton& skeleton);
    /// To be told of each node that the rig lets go of.
    void destroy(const engine::Node& node);

    /// Warns of an event that it cannot carry out, and throws for one of an unknown kind.
    void handleEvent(const CustomAttachmentName& names, const RigEvent& event);

    /// Stops the emitters, and the sounds that were started once. Those still count as started.
    void stop();

private:
    [[nodiscard]] Built<engine::Node> buildKind(const CustomAttachmentName& names, QZSkeleton& skeleton);
    void handleEmitterEvent(const std::string& name, const std::string& action);
    void handleSoundEvent(const std::string& name, const std::string& action);

    const SkeletalContext& context_;
    const CustomAttachmentConfigs& configs_;
    std::multimap<std::string, std::shared_ptr<ParticleEmitter>> emitters_;
    std::map<std::string, SoundPtr> startedOnceSounds_;
};

}  // namespace qz
