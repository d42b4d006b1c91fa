/*
 * Turns a rig's JSON text into a SkeletonData whose parts refer to bones and slots by index
 * instead of by name. readRig goes through the sections in a fixed order and hands most readers
 * the rig as far as it is built, so a name resolves only to something read before it. A reference
 * that cannot be resolved throws, and since the rig stays local until it is complete, a caller
 * gets a whole rig or none. The scale is applied as the lengths and positions are read, not in a
 * later pass.
 */
#include "qzkivolibrary/skeletal/SkeletonJson.hpp"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <string>
#include <utility>

#include "engine/io/FileSystem.hpp"
#include "qzkivolibrary/core/DataFile.hpp"
#include "qzkivolibrary/skeletal/AnimationJson.hpp"
#include "qzkivolibrary/skeletal/RigFields.hpp"

namespace qz {
namespace {

using rigFields::required;

// A missing factor counts as 1, which leaves that axis as it is: a record with only a scaleX of 2
// gives (2, 1).
engine::Vec2 scaleOf(const Json& record) {
    return {fieldOr(record, "scaleX", 1.0), fieldOr(record, "scaleY", 1.0)};
}

engine::Color colorOf(const Json& record) {
    return rigFields::color(fieldOr<std::string>(record, "color", "ffffffff"));
}

RigHeader readHeader(const Json& record) {
    return {.hash = fieldOr<std::string>(record, "hash", ""),
            .version = fieldOr<std::string>(record, "version", ""),
            .width = fieldOr(record, "width", 0.0),
            .height = fieldOr(record, "height", 0.0)};
}

// `rig` holds just the bones listed before this one, so a parent has to come before its children
// and a bone cannot be its own ancestor. Only lengths and positions take the scale: at 0.5 a
// length of 40 becomes 20, while rotation and scale factors stay as written.
BoneData readBone(const Json& record, const SkeletonData& rig, double scale) {
    BoneData bone{.name = requiredField<std::string>(record, "name"),
                  .length = fieldOr(record, "length", 0.0) * scale,
                  .setup = {.position = rigFields::point(record) * scale,
                            .rotation = fieldOr(record, "rotation", 0.0),
                            .scale = scaleOf(record),
                            .flipX = fieldOr(record, "flipX", false),
                            .flipY = fieldOr(record, "flipY", false)},
                  .inheritScale = fieldOr(record, "inheritScale", true),
                  .inheritRotation = fieldOr(record, "inheritRotation", true)};
    if (const auto parent = optionalField<std::string>(record, "parent")) {
        bone.parent = required(rig.findBoneIndex(*parent), "Parent bone not found", *parent);
    }
    return bone;
}

IkConstraintData readIkConstraint(const Json& record, const SkeletonData& rig) {
    IkConstraintData constraint{.name = requiredField<std::string>(record, "name"),
                                .setup = rigFields::ikSettings(record)};
    auto& bones = constraint.bones;
    for (const Json& entry : listField(record, "bones")) {
        // An entry that is not a string is looked up by its JSON text, 7 as "7" for instance, so
        // the error for a failed lookup can still show it.
        const auto name = jsonAs<std::string>(entry).value_or(encodeJson(entry));
        bones.push_back(required(rig.findBoneIndex(name), "IK bone not found", name));
    }
    const auto target = requiredField<std::string>(record, "target");
    constraint.target = required(rig.findBoneIndex(target), "Target bone not found", target);

    // The size is tested first because the indexing after it needs two entries. The order matters
    // too: an upper bone followed by its descendant passes, while the same two reversed, one bone
    // twice, an empty list or three bones all throw.
    const bool isLimb = bones.size() == 2 && bones[0] != bones[1] && rig.descendsFrom(bones[1], bones[0]);
    if (bones.size() != 1 && !isLimb) {
        throw JsonError(fmt::format("IK needs one bone, or two with the parent first: {}", constraint.name));
    }
    return constraint;
}

// The bone becomes an index here, but the attachment stays a name, since the skins that hold
// attachments are read after the slots.
SlotData readSlot(const Json& record, const SkeletonData& rig) {
    const auto bone = requiredField<std::string>(record, "bone");
    return {.name = requiredField<std::string>(record, "name"),
            .bone = required(rig.findBoneIndex(bone), "Slot bone not found", bone),
            .color = colorOf(record),
            .attachmentName = optionalField<std::string>(record, "attachment"),
            .additiveBlending = fieldOr(record, "additive", false)};
}

// The key is the name only when the record has none of its own. A region must have a width and a
// height; for the two mesh types nothing but name and type is kept.
Attachment readAttachment(const std::string& key, const Json& record, double scale) {
    Attachment attachment{.name = fieldOr(record, "name", key)};
    const auto type = fieldOr<std::string>(record, "type", "region");
    if (type == "region") {
        attachment.offset = rigFields::point(record) * scale;
        attachment.rotation = fieldOr(record, "rotation", 0.0);
        attachment.scale = scaleOf(record);
        attachment.size.width = requiredField<double>(record, "width") * scale;
        attachment.size.height = requiredField<double>(record, "height") * scale;
        attachment.color = colorOf(record);
    } else if (type == "boundingbox") {
        attachment.type = AttachmentType::BoundingBox;
        attachment.vertices = pointsField(record, "vertices", scale);
    } else if (type == "mesh") {
        attachment.type = AttachmentType::Mesh;
    } else if (type == "skinnedmesh") {
        attachment.type = AttachmentType::SkinnedMesh;
    } else {
        throw JsonError(fmt::format("Unknown attachment type: {} ({})", type, attachment.name));
    }
    return attachment;
}

Skin readSkin(const std::string& name, const Json& record, const SkeletonData& rig, double scale) {
    Skin skin{.name = name};
    for (const auto& [slotName, attachments] : asRecord(record).items()) {
        const std::size_t slot = required(rig.findSlotIndex(slotName), "Slot not found", slotName);
        for (const auto& [key, attachment] : asRecord(attachments).items()) {
            // The key is stored beside the attachment because the two names can differ: under the
            // key "head", a record named "head-blue" gives an entry with key "head" and attachment
            // name "head-blue".
            skin.entries.push_back({slot, key, readAttachment(key, attachment, scale)});
        }
    }
    return skin;
}

SkeletonData readRig(const Json& root, double scale) {
    SkeletonData rig{.skeleton = readHeader(recordField(root, "skeleton"))};
    if (!findField(root, "bones")) throw JsonError("field \"bones\" is missing");
    // Each bone is appended before the next is read, which is what lets the next one name it as
    // its parent.
    for (const Json& bone : listField(root, "bones")) rig.bones.push_back(readBone(bone, rig, scale));
    for (const Json& ik : listField(root, "ik")) rig.ikConstraints.push_back(readIkConstraint(ik, rig));
    for (const Json& slot : listField(root, "slots")) rig.slots.push_back(readSlot(slot, rig));
    for (const auto& [name, record] : recordField(root, "skins").items()) {
        Skin skin = readSkin(name, record, rig, scale);
        // The default skin is kept apart and does not appear in `skins`, so code that goes through
        // that list has to handle it separately.
        if (name == "default") {
            rig.defaultSkin = std::move(skin);
        } else {
            rig.skins.push_back(std::move(skin));
        }
    }
    for (const auto& [name, record] : recordField(root, "events").items()) {
        rig.events.push_back(rigFields::event(record, {.name = name}));
    }
    // Animations come last because readAnimation is given the rig to look things up in, and by now
    // its bones, slots, constraints, skins and events are all there.
    for (const auto& [name, record] : recordField(root, "animations").items()) {
        rig.animations.push_back(readAnimation(name, record, rig, scale));
    }
    return rig;
}

}  // namespace

std::shared_ptr<const SkeletonData> SkeletonJson::readSkeletonData(std::string_view jsonText) const {
    const auto root = tryDecodeJson(jsonText);
    if (!root) throw JsonError(fmt::format("Invalid JSON: {}", jsonText));
    return std::make_shared<const SkeletonData>(readRig(*root, scale_));
}

std::shared_ptr<const SkeletonData> SkeletonJson::readSkeletonDataFile(const engine::FileSystem& files,
                                                                       std::string_view fileName,
                                                                       engine::Directory directory) const {
    // The file is read inside the callback, so parseDataFile surrounds both the reading and the
    // parsing.
    return parseDataFile(fileName, [&] { return readSkeletonData(files.read(fileName, directory)); });
}

}  // namespace qz
