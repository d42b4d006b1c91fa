#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "qzkivolibrary/core/Json.hpp"

namespace engine {
class FileSystem;
}

namespace qz {

class QZRequire;

/// Where an item lies in its level: its layer, then its place in that layer.
struct LevelItemIndex {
    std::size_t layer = 0;
    std::size_t item = 0;

    friend constexpr bool operator==(const LevelItemIndex&, const LevelItemIndex&) = default;
};

struct LevelItem {
    /// The item as the editor wrote it.
    std::shared_ptr<const Json> fields;
    /// Under which links name the item: a string as it stands, a number as its digits.
    std::optional<std::string> linkId;
    /// The items this one links to, and those that link to it, in the order of the links.
    std::vector<LevelItemIndex> linksTo;
    std::vector<LevelItemIndex> linksFrom;
};

struct LevelLayer {
    std::shared_ptr<const Json> fields;  ///< all but the items
    std::vector<LevelItem> items;
};

struct LevelLink {
    std::shared_ptr<const Json> fields;
    std::string from;  ///< link ids, spelled as the items' are
    std::string to;
};

/// A level as a level editor exports it: layers of items, and links between items.
struct Level {
    std::shared_ptr<const Json> fields;  ///< all but the layers and the links
    std::vector<LevelLayer> layers;
    std::vector<LevelLink> links;

    [[nodiscard]] LevelItem& item(LevelItemIndex index) {
        return layers.at(index.layer).items.at(index.item);
    }
    [[nodiscard]] const LevelItem& item(LevelItemIndex index) const {
        return layers.at(index.layer).items.at(index.item);
    }
};

/// Reads levels that a level editor exported, as JSON files among the resources that the module loader finds
/// by dotted path ("levels.castle" is "levels/castle.json"), and links each item to the items it links to and
/// from. Every read gives a level of its own, linked once.
class QZDameReader {
public:
    QZDameReader(const engine::FileSystem& files, QZRequire& modules);

    /// Nothing when the path holds no level; a damaged one is also sent as an error event.
    [[nodiscard]] std::optional<Level> readFile(std::string_view modulePath);

private:
    QZRequire& modules_;
};

}  // namespace qz
