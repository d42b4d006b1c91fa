/*
 * Answers configuration lookups from the remote sources in order, and from the shipped defaults
 * when none of them has an answer. Scalars go through lookUp, which touches the defaults only if
 * it needs them; getTable checks the default first and returns a view over both records. The
 * defaults are merged on first need and then shared with the views.
 */
#include "qzkivolibrary/storage/tags/QZTagsManager.hpp"

#include <nlohmann/json.hpp>
#include <utility>

#include "engine/Engine.hpp"
#include "qzkivolibrary/core/CoreContext.hpp"
#include "qzkivolibrary/storage/TableStore.hpp"
#include "qzkivolibrary/storage/tags/QZNTagsManager.hpp"

namespace qz {

// config_ must be declared before bridge_, which keeps a reference to that member and reads it in
// initGTM.
QZTagsManager::QZTagsManager(const CoreContext& core, TableStore& jsonFiles, QZTagsManagerConfig config,
                             TagsSource* omniata)
    : jsonFiles_(jsonFiles),
      errors_(core.errors),
      debug_(core.configQZ.debug),
      config_(std::move(config)),
      bridge_(core.engine.plugins.find<QZNTagsManager>(), config_, core.store, core.errors) {
    bridge_.initGTM();
    if (omniata) {
        omniata->initGTM();
        sources_.push_back(omniata);
    }
    // Position is priority: the bridge comes last, so omniata wins where both have an answer.
    sources_.push_back(&bridge_);
}

template <class Answer>
Answer QZTagsManager::askSources(Answer (TagsSource::*getter)(const std::string&),
                                 const std::string& key) const {
    for (TagsSource* source : sources_) {
        if (!source->hasLoadedData()) continue;
        // This tests whether there is an answer, not its value: an optional that holds false or 0
        // ends the search.
        if (Answer answer = (source->*getter)(key)) return answer;
    }
    return {};
}

template <JsonScalar T>
T QZTagsManager::lookUp(std::optional<T> (TagsSource::*getter)(const std::string&),
                        const std::string& key) const {
    if (auto remote = askSources(getter, key)) return *std::move(remote);
    const Json& shipped = shippedDefault(key);
    if (auto value = jsonAs<T>(shipped)) return *std::move(value);
    throwWrongDefault(key, tagTypeName(T{}), shipped);
}

TagsProxyTable QZTagsManager::getTable(const std::string& name) const {
    const Json& shipped = shippedDefault(name);
    if (!isTable(shipped)) throwWrongDefault(name, "table", shipped);
    // Points at the nested record but shares ownership of the whole default tree, which thus lives
    // as long as a view needs it.
    const std::shared_ptr<const Json> defaults(defaults_, &shipped);
    const auto remote = getTableWithoutDefault(name);
    // With no remote record the defaults stand on both sides, so each field matches itself and no
    // error event is sent.
    return {name, remote ? remote : defaults, defaults, errors_, debug_};
}

std::shared_ptr<const Json> QZTagsManager::getTableWithoutDefault(const std::string& name) const {
    return askSources(&TagsSource::getTable, name);
}

std::string QZTagsManager::getString(const std::string& key) const {
    return lookUp(&TagsSource::getString, key);
}

double QZTagsManager::getNumber(const std::string& key) const {
    return lookUp(&TagsSource::getNumber, key);
}

bool QZTagsManager::getBoolean(const std::string& key) const {
    return lookUp(&TagsSource::getBoolean, key);
}

const Json& QZTagsManager::shippedDefault(const std::string& key) const {
    static const Json none;
    // If loading throws, defaults_ stays null and the next lookup tries again.
    if (!defaults_) defaults_ = std::make_shared<const Json>(loadDefaults());
    const Json* value = findField(*defaults_, key);
    return value ? *value : none;
}

/// Records merge key by key, at any depth; anything else, lists included, replaces what was there.
Json QZTagsManager::loadDefaults() const {
    Json merged = Json::object();
    for (const std::string& fileName : config_.fileList) {
        if (const auto record = jsonFiles_.readAs({fileName, engine::Directory::Resources}, asRecord)) {
            // {"Paint":{"a":1,"b":2}} followed by {"Paint":{"b":3}} leaves a at 1 and b at 3. A
            // null in the later file removes the key.
            merged.merge_patch(*record);
        }
    }
    if (!config_.overrides.empty()) merged.merge_patch(asRecord(decodeJson(config_.overrides)));
    return merged;
}

}  // namespace qz
