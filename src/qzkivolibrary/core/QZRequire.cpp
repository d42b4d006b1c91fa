/*
 * Serves modules by type and dotted path, building each through the registered searchers. A
 * require goes through the memo, then through resolve, which tries several candidate paths and
 * reports those that fail; oldRequire loads one exact path and lets its errors out. The memo is
 * keyed by the path asked for and loaded_ by the path really loaded, so several requests can share
 * one module.
 */
#include "qzkivolibrary/core/QZRequire.hpp"

#include "qzkivolibrary/core/ConfigQZ.hpp"
#include "qzkivolibrary/core/ErrorSink.hpp"
#include "qzkivolibrary/core/QZString.hpp"

#include <fmt/format.h>

#include <algorithm>

namespace qz {
namespace {

constexpr std::string_view kSupersededFolder = "qzkivolibrary.old.";
constexpr std::string_view kSceneManager = "sceneManager";

class LoopOrPreviousError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct ModuleName {
    std::string folder;  // empty, or with its trailing dot
    std::string base;
    std::string version;

    [[nodiscard]] std::string versioned() const { return version.empty() ? base : base + "-" + version; }
};

// "sheets.map-12-3" gives the folder "sheets.", the base "map" and the version "12-3": the first
// hyphen after the name divides it. Leading hyphens are skipped, and the min keeps a name of
// hyphens alone within range for substr, with an empty base.
ModuleName parseName(std::string_view path) {
    auto components = split(path, ".");
    if (components.empty()) return {};
    const std::string last = std::move(components.back());
    components.pop_back();

    ModuleName name;
    for (const auto& component : components) name.folder += component + ".";
    const auto start = std::min(last.find_first_not_of('-'), last.size());
    const auto dash = last.find('-', start);
    name.base = last.substr(start, dash - start);
    if (dash != std::string::npos) name.version = last.substr(dash + 1);
    return name;
}

// "a.b.c" gives "a.b.", and "a.b." gives "a.", so it can be applied to its own result to climb
// further. A single component gives an empty folder.
std::string_view dropLastComponent(std::string_view path) {
    if (path.ends_with('.')) path.remove_suffix(1);
    const auto dot = path.rfind('.');
    return dot == std::string_view::npos ? std::string_view{} : path.substr(0, dot + 1);
}

}  // namespace

QZRequire::QZRequire(ErrorSink& errors, const ConfigQZ& configQZ, QZRequireConfig substitutions)
    : errors_(errors), configQZ_(configQZ), substitutions_(std::move(substitutions)) {}

QZRequire::Value QZRequire::memoised(const Key& key) {
    if (const auto known = memo_.find(key); known != memo_.end()) return known->second;
    Value value = resolve(key);
    // Only a module that was found is remembered, so a path that had none is searched again and
    // can be defined later.
    if (value) memo_[key] = value;
    return value;
}

QZRequire::Value QZRequire::resolve(const Key& key) {
    const std::type_index type = key.first;
    std::string toLoad = key.second;
    ModuleName name = parseName(toLoad);

    // Only a path without a version is substituted, and only once. With "map" replaced by
    // "chart-2", "ui.map" keeps its folder and tries "qzkivolibrary.old.chart-2", then
    // "ui.chart-2", then "ui.chart". A candidate that fails to load is reported and the next one
    // is still tried.
    if (const auto substitute = name.version.empty() ? substituteFor(name.base) : std::nullopt) {
        ModuleName replacement = parseName(*substitute);
        if (replacement.folder.empty()) replacement.folder = name.folder;
        name = std::move(replacement);
        toLoad = name.folder + name.versioned();
    }
    if (!name.version.empty()) {
        if (auto value = loadAndReport({type, std::string(kSupersededFolder) + name.versioned()}))
            return value;
    }
    const std::string unversioned = name.folder + name.base;
    if (toLoad != unversioned) {
        if (auto value = loadAndReport({type, toLoad})) return value;
    }
    return loadAndReport({type, unversioned});
}

std::optional<std::string> QZRequire::substituteFor(const std::string& baseName) const {
    // A configured entry wins over the built-in path for the scene manager.
    if (const auto entry = substitutions_.find(baseName); entry != substitutions_.end()) return entry->second;
    if (baseName == kSceneManager) return configQZ_.libPath + "ExternalLibraries." + baseName;
    return std::nullopt;
}

QZRequire::Value QZRequire::loadAndReport(const Key& key) {
    std::string message;
    try {
        return load(key);
    } catch (const LoopOrPreviousError& error) {
        // try_emplace keeps an earlier message if there is one, so later requests still report the
        // first cause. This handler must precede the general one, which would catch the derived
        // type too.
        message = "(loop or previous error) " + firstFailures_.try_emplace(key, error.what()).first->second;
    } catch (const std::exception& error) {
        message = error.what();
        firstFailures_.try_emplace(key, message);
    }
    errors_.sendErrorHit(
        fmt::format("QZRequire: require for '{}' failed with message: {}", key.second, message));
    return nullptr;
}

QZRequire::Value QZRequire::loadOrThrow(const Key& key) {
    if (auto value = load(key)) return value;
    throw ModuleNotFound(fmt::format("module '{}' not found", key.second));
}

// A missing module is null here, never an exception: whatever a module's body throws is its failure.
QZRequire::Value QZRequire::load(const Key& key) {
    // The null slot goes in before the search, so a body that asks for its own path again meets it
    // and throws instead of recursing. If a searcher throws, the slot stays and its body is not
    // run again until unloadAll. Map iterators survive insertions, so the slot stays valid while a
    // body loads other modules.
    const auto [slot, isNew] = loaded_.try_emplace(key);
    if (!isNew) {
        if (slot->second) return slot->second;
        throw LoopOrPreviousError(fmt::format("loop or previous error loading module '{}'", key.second));
    }
    // Counting down by index tries the latest searcher first and stays valid if a body adds
    // searchers; those are not tried in this search.
    for (auto index = searchers_.size(); index-- > 0;) {
        if (searchers_[index].type != key.first) continue;
        const auto search = searchers_[index].search;  // a body may define further modules
        if (auto value = search(key.second)) return slot->second = std::move(value);
    }
    // Nothing was found, which is not a failure, so the mark is removed and the path can be asked
    // for again.
    loaded_.erase(slot);
    return nullptr;
}

std::string relativePath(std::string_view name, std::string_view origin) {
    constexpr std::string_view kUp = "../";
    std::string_view folder = dropLastComponent(origin);
    std::string rest(name);
    // "../x" from "a.b.c" starts in "a.b.", climbs to "a." and gives "a.x". Climbing past the top
    // leaves the folder empty.
    for (auto at = rest.find(kUp); at != std::string::npos; at = rest.find(kUp, at)) {
        rest.erase(at, kUp.size());
        folder = dropLastComponent(folder);
    }
    return std::string(folder) + rest;
}

}  // namespace qz
