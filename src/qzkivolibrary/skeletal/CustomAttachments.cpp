/*
 * Turns a rig's custom names into nodes, and its string events into emitter and sound actions.
 * Each name is looked up in the configuration map of its kind. Emitters are also recorded as they
 * are built, so that later events and stop can reach them until destroy is told that their node is
 * gone. Sounds have no node and are played from the configuration.
 */
#include "qzkivolibrary/skeletal/CustomAttachments.hpp"

#include <string_view>

#include "qzkivolibrary/core/Assert.hpp"
#include "qzkivolibrary/core/Print.hpp"
#include "qzkivolibrary/media/QZAudio.hpp"
#include "qzkivolibrary/media/QZParticleLoader.hpp"
#include "qzkivolibrary/skeletal/QZSkeleton.hpp"
#include "qzkivolibrary/ui/style/QZStyle.hpp"

namespace qz {
namespace {

// A missing name is an error here, whereas handleSoundEvent only warns of one. The result refers
// into the map, so it is valid only while that entry exists.
template <class Config>
const Config& configured(const std::map<std::string, Config>& configs, std::string_view kind,
                         const std::string& name) {
    const auto found = configs.find(name);
    check(found != configs.end(), "QZSkeleton : ERROR : Missing {} customAttachment \"{}\" config", kind,
          name);
    return found->second;
}

}  // namespace

Built<engine::Node> CustomAttachments::build(const CustomAttachmentName& names, QZSkeleton& skeleton) {
    Built<engine::Node> node = buildKind(names, skeleton);
    check(node, "QZSkeleton : ERROR : Error creating CustomAttachment - cannot be nil");
    return node;
}

Built<engine::Node> CustomAttachments::buildKind(const CustomAttachmentName& names, QZSkeleton& skeleton) {
    const auto& [type, name] = names;
    if (type == "_group") return configured(configs_.group, "Group", name)(skeleton);
    if (type == "_bt") return configured(configs_.button, "Button", name)(skeleton);
    if (type == "_txt") return context_.style.newText(configured(configs_.text, "Text", name));
    if (type == "_box") return context_.style.newBox(configured(configs_.box, "Box", name));
    if (type == "_img") {
        const ImageSource& source = configured(configs_.image, "Image", name);
        // An image without a source still needs a node, since build rejects null; an empty group
        // stands in its place.
        if (!source) return engine::makeNode<engine::Group>(skeleton.display());
        return context_.style.newImage(source);
    }
    if (type == "_em") {
        const auto emitter = context_.particles.newEmitter(configured(configs_.emitter, "Emitter", name));
        // Stopped at once, so that it waits for a "startEmitter" event.
        emitter->stop();
        // Several emitters may share a name, and an event for that name then reaches all of them.
        emitters_.emplace(name, emitter);
        return emitter;
    }
    fail("QZSkeleton : ERROR : Unknown customAttachment type");
}

void CustomAttachments::destroy(const engine::Node& node) {
    // Matching by address removes this node's entry and leaves others of the same name; a node
    // that is not a recorded emitter changes nothing.
    std::erase_if(emitters_, [&](const auto& entry) { return entry.second.get() == &node; });
}

void CustomAttachments::handleEvent(const CustomAttachmentName& names, const RigEvent& event) {
    const auto& [type, name] = names;
    // An event without a string becomes the action "nil", which matches no known action and so
    // ends in a warning.
    const std::string action = event.stringValue.value_or("nil");
    if (type == "_em") {
        handleEmitterEvent(name, action);
    } else if (type == "_snd") {
        handleSoundEvent(name, action);
    } else {
        fail("QZSkeleton : ERROR : Unknown CustomEvent type {}", type);
    }
}

void CustomAttachments::handleEmitterEvent(const std::string& name, const std::string& action) {
    // A copy, since an emitter's listeners may make the rig drop it.
    const auto [first, last] = emitters_.equal_range(name);
    const decltype(emitters_) named(first, last);
    if (named.empty()) {
        qz::print("QZSkeleton : WARNING : emitter {} is not instanced. Failed on event string {}.", name,
                  action);
    }
    for (const auto& entry : named) {
        if (action == "startEmitter") {
            entry.second->start();
        } else if (action == "stopEmitter") {
            entry.second->stop();
        } else {
            qz::print("QZSkeleton : WARNING : unknown action {} for emitter {}.", action, name);
        }
    }
}

void CustomAttachments::handleSoundEvent(const std::string& name, const std::string& action) {
    const auto found = configs_.sound.find(name);
    if (found == configs_.sound.end()) {
        qz::print("QZSkeleton : WARNING : sound {} is not configured. Failed on event string {}.", name,
                  action);
        return;
    }
    const SoundPtr& sound = found->second;
    if (action == "startSound") {
        context_.audio.playSound(sound);
    } else if (action == "startOnceSound") {
        // The emplace succeeds only for a name not yet recorded, so a second "startOnceSound" is
        // silent until "stopSound" erases the name. A plain "startSound" is not recorded, so
        // stop() does not reach it.
        if (startedOnceSounds_.emplace(name, sound).second) context_.audio.playSound(sound);
    } else if (action == "stopSound") {
        context_.audio.stopSound(sound);
        startedOnceSounds_.erase(name);
    } else {
        qz::print("QZSkeleton : WARNING : unknown action {} for sound {}.", action, name);
    }
}

void CustomAttachments::stop() {
    // This loops over a copy too, because stopping an emitter may lead to destroy, which erases
    // from emitters_.
    for (const auto& entry : decltype(emitters_)(emitters_)) entry.second->stop();
    for (const auto& entry : startedOnceSounds_) context_.audio.stopSound(entry.second);
}

}  // namespace qz
