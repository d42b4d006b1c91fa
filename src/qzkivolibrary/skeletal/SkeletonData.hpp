#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/Color.hpp"
#include "engine/base/Geometry.hpp"
#include "qzkivolibrary/skeletal/Animation.hpp"

namespace qz {

/// Where a bone stands. In a rig y points up, and angles are degrees anticlockwise.
struct BonePose {
    engine::Vec2 position{};
    double rotation = 0;
    engine::Vec2 scale{1, 1};
    bool flipX = false;
    bool flipY = false;
};

struct BoneData {
    std::string name;
    /// Always an earlier bone.
    std::optional<std::size_t> parent{};
    double length = 0;
    BonePose setup{};
    bool inheritScale = true;
    bool inheritRotation = true;
};

struct IkConstraintData {
    std::string name;
    /// One bone, or a bone and one of its descendants.
    std::vector<std::size_t> bones{};
    std::size_t target = 0;
    IkSettings setup{};
};

struct SlotData {
    std::string name;
    std::size_t bone = 0;
    engine::Color color{};
    std::optional<std::string> attachmentName{};
    bool additiveBlending = false;
};

enum class AttachmentType { Region, BoundingBox, Mesh, SkinnedMesh };

/// Something that a slot can show. Only regions are drawn, and a mesh keeps nothing but its name.
struct Attachment {
    /// Names the art, as in "apple_tunnel/boat1" or "_txt/title".
    std::string name;
    AttachmentType type = AttachmentType::Region;

    /// A region's place on its bone.
    engine::Vec2 offset{};
    double rotation = 0;
    engine::Vec2 scale{1, 1};
    /// As authored. The display uses the art's own size and the slot's colour.
    engine::Size size{};
    engine::Color color{};

    /// A bounding box's outline.
    std::vector<engine::Vec2> vertices{};
};

/// A set of attachments, each filed under a slot and the key by which the slot and the animations ask for it.
struct Skin {
    struct Entry {
        std::size_t slot = 0;
        std::string key;
        Attachment attachment;
    };

    std::string name;
    std::vector<Entry> entries{};

    [[nodiscard]] const Attachment* getAttachment(std::size_t slot, std::string_view key) const;
};

/// What a rig file says of itself. The size is in art pixels: the reader's scale does not touch it.
struct RigHeader {
    std::string hash;
    std::string version;
    double width = 0;
    double height = 0;
};

/// A rig as read from its file; every skeleton of that rig shares it unchanged. Indices count from 0, and
/// lookups by name give the first match.
struct SkeletonData {
    RigHeader skeleton;
    std::vector<BoneData> bones;
    std::vector<IkConstraintData> ikConstraints;
    /// In the setup draw order, from back to front.
    std::vector<SlotData> slots;
    Skin defaultSkin{.name = "default"};
    std::vector<Skin> skins;
    std::vector<RigEvent> events;
    std::vector<Animation> animations;

    [[nodiscard]] std::optional<std::size_t> findBoneIndex(std::string_view name) const;
    [[nodiscard]] std::optional<std::size_t> findSlotIndex(std::string_view name) const;
    [[nodiscard]] std::optional<std::size_t> findIkConstraintIndex(std::string_view name) const;
    /// Never the default skin.
    [[nodiscard]] const Skin* findSkin(std::string_view name) const;
    [[nodiscard]] const RigEvent* findEvent(std::string_view name) const;
    [[nodiscard]] const Animation* findAnimation(std::string_view name) const;
    /// As `findAnimation`, but throws when there is none.
    [[nodiscard]] const Animation& animation(std::string_view name) const;

    /// Whether `bone` is `ancestor` or hangs anywhere beneath it.
    [[nodiscard]] bool descendsFrom(std::size_t bone, std::size_t ancestor) const;
};

}  // namespace qz
