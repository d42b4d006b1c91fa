#pragma once

namespace qz {

/// What sets one generation of the style builders apart from another. The builders are one set; each
/// generation is a value of this record.
struct StyleDialect {
    /// A builder fails when the stylesheet in force has no styles of its kind, even for a style given whole,
    /// and when there is no stylesheet at all.
    bool requireStyleSheet = false;
    /// Rotation, mirrored tiles, textured border pieces, piece scales, localised labels and frames, and text
    /// anchors other than a reference point. Without them these fields are ignored.
    bool laterFeatures = true;
    /// Otherwise only a plain, unshadowed `newText` is aligned.
    bool alignEveryText = true;
    /// Otherwise an image description without a sheet or a size gives nothing silently.
    bool warnWithoutImage = true;
    /// Otherwise a rectangle (a gradient, a coloured background) lies with its top-left corner at the origin.
    bool centreRectangles = true;
    /// Otherwise a border edge that has no room left is made all the same.
    bool skipEdgesWithoutRoom = true;
    /// Otherwise a stretched border piece is stretched along the border's axes, whatever its rotation.
    bool stretchAlongRotation = true;
    /// Otherwise a header's title has no box, and a holder's origin is its background's centre.
    bool laterFrames = true;
    /// Otherwise a table view's scroll limits come from its style alone, and its style neither lets it scroll
    /// freely nor offsets its headers; and a scroll view's style gives only whether its background is hidden,
    /// its mask file and its background's colour, the parameters the rest.
    bool laterLists = true;
};

/// The builders as the library has them now.
inline constexpr StyleDialect kCurrentStyle{};

/// The first generation.
inline constexpr StyleDialect kFirstStyleDialect{.requireStyleSheet = true,
                                                 .laterFeatures = false,
                                                 .alignEveryText = false,
                                                 .warnWithoutImage = false,
                                                 .centreRectangles = false,
                                                 .skipEdgesWithoutRoom = false,
                                                 .stretchAlongRotation = false,
                                                 .laterFrames = false,
                                                 .laterLists = false};

}  // namespace qz
