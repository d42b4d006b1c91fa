#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <variant>

namespace qz {

/// A frame of a sprite sheet.
struct SheetFrameName {
    std::string sheetName;
    std::string imageName;

    friend bool operator==(const SheetFrameName&, const SheetFrameName&) = default;
};

/// Something that the rig's owner supplies. The type is as the rig spells it, such as "_txt".
struct CustomAttachmentName {
    std::string customAttachmentType;
    std::string customAttachmentName;

    friend bool operator==(const CustomAttachmentName&, const CustomAttachmentName&) = default;
};

/// What the name of an attachment or a rig event stands for.
using AttachmentNames = std::variant<SheetFrameName, CustomAttachmentName>;

/// The default naming rule: "apple_tunnel/boat1" is the frame "boat1" of "Apple_tunnel-sheet", "_txt/title"
/// is the custom text "title", and a name without a slash is nothing.
[[nodiscard]] std::optional<AttachmentNames> namesFromDataPath(std::string_view name);

}  // namespace qz
