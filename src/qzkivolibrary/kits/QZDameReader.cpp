/*
 * Parses exported levels from JSON and resolves the links between their items into indexes. The
 * constructor registers readLevel as a searcher with the module loader, and readFile asks that
 * loader for the parsed result. Parsing only records the link ids; readFile resolves them on a
 * copy, so the shared ParsedLevel stays unlinked.
 */
#include "qzkivolibrary/kits/QZDameReader.hpp"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <map>

#include "engine/io/FileSystem.hpp"
#include "qzkivolibrary/core/QZRequire.hpp"

namespace qz {
namespace {

/// The key that links compare: a string and a number of the same digits are different ids.
std::string idKey(const Json& id) {
    return encodeJson(id);
}

// Drops the type of the id: the string "7" and the number 7 both give 7. Matching links to items
// therefore goes through idKey, which keeps the quotes of a string.
std::string idText(const Json& id) {
    return id.is_string() ? id.get<std::string>() : encodeJson(id);
}

std::shared_ptr<const Json> without(const Json& record, std::initializer_list<std::string_view> keys) {
    Json rest = record;
    for (const std::string_view key : keys) rest.erase(std::string(key));
    return std::make_shared<const Json>(std::move(rest));
}

// The level before linking, along with the typed keys that linking needs and that Level does not
// carry. The linkKeys entries follow the order of level.links.
struct ParsedLevel {
    Level level;
    std::map<std::pair<std::size_t, std::size_t>, std::string> itemKeys;  // by layer and item
    std::vector<std::pair<std::string, std::string>> linkKeys;
};

const Json& idField(const Json& record, std::string_view key, std::string_view where) {
    const Json* id = findField(record, key);
    if (id == nullptr || !(id->is_string() || id->is_number()))
        throw JsonError(fmt::format("{} needs a string or a number in \"{}\"", where, key));
    return *id;
}

ParsedLevel parseLevel(const Json& document) {
    ParsedLevel parsed;
    (void)asRecord(document);
    parsed.level.fields = without(document, {"layers", "links"});
    const Json& layers = asList(listField(document, "layers"));
    for (std::size_t l = 0; l < layers.size(); ++l) {
        const Json& layer = asRecord(layers[l]);
        const Json* items = findField(layer, "items");
        if (items == nullptr) throw JsonError(fmt::format("layer {} has no \"items\"", l + 1));
        // The reference stays valid while the items are filled in, since layers grows again only
        // on the next round of the outer loop.
        LevelLayer& made = parsed.level.layers.emplace_back();
        made.fields = without(layer, {"items"});
        const Json& list = asList(*items);
        for (std::size_t i = 0; i < list.size(); ++i) {
            const Json& item = asRecord(list[i]);
            LevelItem& entry = made.items.emplace_back();
            entry.fields = std::make_shared<const Json>(item);
            // The id is optional. An item without one gets no entry in itemKeys, so no link can
            // reach it.
            if (findField(item, "linkId") != nullptr) {
                const Json& id = idField(item, "linkId", fmt::format("item {} of layer {}", i + 1, l + 1));
                entry.linkId = idText(id);
                parsed.itemKeys[{l, i}] = idKey(id);
            }
        }
    }
    const Json& links = asList(listField(document, "links"));
    for (std::size_t k = 0; k < links.size(); ++k) {
        const Json& link = asRecord(links[k]);
        const std::string where = fmt::format("link {}", k + 1);
        const Json& from = idField(link, "from", where);
        const Json& to = idField(link, "to", where);
        parsed.level.links.push_back(
            {.fields = std::make_shared<const Json>(link), .from = idText(from), .to = idText(to)});
        parsed.linkKeys.emplace_back(idKey(from), idKey(to));
    }
    return parsed;
}

// Null means there is no such file, while a file that fails to parse throws, with the file's name
// added to the message.
std::shared_ptr<const ParsedLevel> readLevel(const engine::FileSystem& files, std::string path) {
    std::ranges::replace(path, '.', '/');
    const std::string file = path + ".json";
    const auto text = files.readIfPresent(file, engine::Directory::Resources);
    if (!text) return nullptr;
    try {
        return std::make_shared<const ParsedLevel>(parseLevel(decodeJson(*text)));
    } catch (const JsonError& error) {
        throw JsonError(fmt::format("The level {} is damaged: {}", file, error.what()));
    }
}

}  // namespace

QZDameReader::QZDameReader(const engine::FileSystem& files, QZRequire& modules) : modules_(modules) {
    // The searcher keeps a reference to files, which must outlive every search made through
    // modules.
    modules.addSearcher<const ParsedLevel>(
        [&files](const std::string& path) { return readLevel(files, path); });
}

std::optional<Level> QZDameReader::readFile(std::string_view modulePath) {
    const auto parsed = modules_.require<const ParsedLevel>(modulePath);
    if (!parsed) return std::nullopt;
    // The copy has its own item lists but shares the JSON records. Linking the shared level
    // instead would add the same links again on each read.
    Level level = parsed->level;
    // A later item of the same id takes it over.
    std::map<std::string, LevelItemIndex> byId;
    // The map runs by layer and then by item. If items {0, 2} and {1, 0} share an id, its links go
    // to {1, 0}.
    for (const auto& [place, key] : parsed->itemKeys) byId[key] = {place.first, place.second};
    for (const auto& [from, to] : parsed->linkKeys) {
        const auto source = byId.find(from);
        const auto target = byId.find(to);
        // A link whose end matches no item is skipped here but remains in level.links.
        if (source == byId.end() || target == byId.end()) continue;
        // A link from an item to itself enters both of its lists, and a repeated link is entered
        // twice.
        level.item(source->second).linksTo.push_back(target->second);
        level.item(target->second).linksFrom.push_back(source->second);
    }
    return level;
}

}  // namespace qz
