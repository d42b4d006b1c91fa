/*
 * Fetches remote configuration through the tag-manager plugin and hands pushed values on to it.
 * initGTM opens the container of the current store and records whether its data can be read;
 * QZTagsManager skips the bridge until then. Scalars pass straight through, while tables are
 * decoded from JSON text and shared among their users.
 */
#include "qzkivolibrary/storage/tags/QZGTM.hpp"

#include <fmt/format.h>

#include <nlohmann/json.hpp>
#include <utility>

#include "qzkivolibrary/core/ErrorSink.hpp"
#include "qzkivolibrary/core/Print.hpp"
#include "qzkivolibrary/storage/tags/QZNTagsManager.hpp"

namespace qz {

QZGTM::QZGTM(std::shared_ptr<QZNTagsManager> plugin, const QZTagsManagerConfig& config,
             const QZConfigSelectorByStore& store, ErrorSink& errors)
    : plugin_(std::move(plugin)), config_(config), store_(store), errors_(errors) {
    if (!plugin_) print("QZGTM : the plugin QZNTagsManager is missing, so the shipped defaults apply");
}

void QZGTM::initGTM() {
    if (!plugin_) return;
    const auto containerId = store_.indexTable(config_.containerIds, defaultMappings::gtm);
    if (containerId && !containerId->empty()) {
        loaded_ = plugin_->init(*containerId);
    } else if (!config_.fileList.empty()) {
        const auto store = store_.getCurrentStore();
        // With an empty fileList a missing id passes without an error event.
        errors_.sendErrorHit(
            fmt::format("Missing GTM id for store '{}'.", store ? storeName(*store) : "nil"));
    }
}

std::shared_ptr<const Json> QZGTM::getTable(const std::string& key) {
    // The weak entry finds a record that someone still holds, so its users share one object. Once
    // the last of them lets go, lock() yields null and the plugin is asked again.
    if (const auto cached = records_.find(key); cached != records_.end()) {
        if (auto record = cached->second.lock()) return record;
    }
    const auto text = plugin_ ? plugin_->getTable(key) : std::nullopt;
    if (!text) return nullptr;
    auto decoded = tryDecodeJson(*text);
    // Text that does not decode to a table is not cached, so the next call asks the plugin anew.
    if (!decoded || !isTable(*decoded)) return nullptr;
    auto record = std::make_shared<const Json>(std::move(*decoded));
    records_[key] = record;
    return record;
}

std::optional<std::string> QZGTM::getString(const std::string& key) {
    std::string text = plugin_ ? plugin_->getString(key) : "";
    // An empty string means a missing key here, so a remote value that really is empty also falls
    // through to the next source or the default.
    if (text.empty()) return std::nullopt;
    return text;
}

std::optional<double> QZGTM::getNumber(const std::string& key) {
    return plugin_ ? plugin_->getNumber(key) : std::nullopt;
}

std::optional<bool> QZGTM::getBoolean(const std::string& key) {
    return plugin_ ? plugin_->getBoolean(key) : std::nullopt;
}

void QZGTM::pushString(const std::string& key, const std::string& value) {
    if (plugin_) plugin_->pushString(key, value);
}

void QZGTM::pushNumber(const std::string& key, double value) {
    if (plugin_) plugin_->pushNumber(key, value);
}

void QZGTM::pushBoolean(const std::string& key, bool value) {
    if (plugin_) plugin_->pushBoolean(key, value);
}

}  // namespace qz
