#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/display/Node.hpp"
#include "qzkivolibrary/core/Callback.hpp"
#include "qzkivolibrary/core/GameObject.hpp"
#include "qzkivolibrary/core/GameObjectCallbacks.hpp"
#include "qzkivolibrary/core/Startable.hpp"
#include "qzkivolibrary/media/EmitterConfig.hpp"
#include "qzkivolibrary/media/SoundInfo.hpp"
#include "qzkivolibrary/skeletal/AttachmentNames.hpp"
#include "qzkivolibrary/ui/style/FrameStyles.hpp"
#include "qzkivolibrary/ui/style/ImageStyles.hpp"
#include "qzkivolibrary/ui/style/TextStyles.hpp"

namespace qz {

struct Attachment;
class QZSkeleton;
struct RigEvent;
class TrackEntry;

/// Makes the node for a custom attachment, each time a slot begins to show it. One built as a game object
/// leaves its game-object parent and stops when the slot lets it go.
using AttachmentBuilder = std::function<Built<engine::Node>(QZSkeleton&)>;

/// What a rig's custom attachments and events stand for, by the name after the slash. The rig sets each
/// node's position, anchor, scale, rotation and alpha: put it in a group to keep those of its own.
struct CustomAttachmentConfigs {
    /// "_group/name": anything at all.
    std::map<std::string, AttachmentBuilder> group{};
    /// "_txt/name". The rig's colour multiplies the style's.
    std::map<std::string, TextParams> text{};
    /// "_img/name". An empty source shows nothing.
    std::map<std::string, ImageSource> image{};
    /// "_box/name".
    std::map<std::string, BoxParams> box{};
    /// "_bt/name": see ButtonAttachments.hpp.
    std::map<std::string, AttachmentBuilder> button{};
    /// "_em/name". It is made stopped; an event of that name says "startEmitter" or "stopEmitter".
    std::map<std::string, EmitterConfig> emitter{};
    /// The event "_snd/name", which says "startSound", "startOnceSound" or "stopSound".
    std::map<std::string, SoundPtr> sound{};
};

/// One set of tracks and the animations that play on it. A callback may leave out its trailing arguments.
struct AnimationStateConfig {
    std::string name = "state";
    std::vector<std::string> animations{};
    Callback<QZSkeleton&, TrackEntry&, int /*track*/> onStart{};
    Callback<QZSkeleton&, TrackEntry&, int /*track*/> onEnd{};
    Callback<QZSkeleton&, TrackEntry&, int /*track*/, int /*count*/> onComplete{};
    /// Hears every event but those of emitters and sounds.
    Callback<QZSkeleton&, TrackEntry&, int /*track*/, const RigEvent&> onEvent{};
};

struct CrossFade {
    std::string from;
    std::string to;
    double seconds = 0;
};

struct SkeletonConfig {
    /// The rig file, among the resources.
    std::string json{};
    /// Where the rig's sheets are, such as "assets/ContentGame/".
    std::string baseImageSheetFolder{};
    /// The same for their descriptors; when empty, the folder with dots for slashes.
    std::string baseSheetInfoPath{};

    std::vector<AnimationStateConfig> animationStates{};
    /// Names of states. Where two animate the same thing, the one listed first wins, and unlisted ones beat
    /// both.
    std::vector<std::string> zIndex{};
    std::vector<CrossFade> mixes{};
    CustomAttachmentConfigs customAttachmentConfigs{};

    /// Each runs after the skeleton's own part of that transition.
    GameObjectCallbacks<QZSkeleton> callbacks{};
    GameObjectNotifications notifications{};
    /// Runs at the beginning of every step, with the frame time.
    Callback<QZSkeleton&, double> enterFrameCallback{};

    /// Is asked first for every attachment, and declines with null.
    std::function<Built<engine::Node>(const Attachment&, QZSkeleton&)> createImage{};
    std::function<std::optional<AttachmentNames>(std::string_view)> namesFromDataPath = qz::namesFromDataPath;
};

}  // namespace qz
