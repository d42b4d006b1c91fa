#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>

#include "qzkivolibrary/storage/tags/QZTagsManagerConfig.hpp"
#include "qzkivolibrary/storage/tags/TagsSource.hpp"

namespace qz {

class ErrorSink;
class QZNTagsManager;

/// The bridge to the tag-manager plugin. Without the plugin it has no data and does nothing.
class QZGTM final : public TagsSource {
public:
    QZGTM(std::shared_ptr<QZNTagsManager> plugin, const QZTagsManagerConfig& config,
          const QZConfigSelectorByStore& store, ErrorSink& errors);

    /// Opens the container of this build's store.
    void initGTM() override;
    [[nodiscard]] bool hasLoadedData() const override { return loaded_; }

    [[nodiscard]] std::shared_ptr<const Json> getTable(const std::string& key) override;
    [[nodiscard]] std::optional<std::string> getString(const std::string& key) override;
    [[nodiscard]] std::optional<double> getNumber(const std::string& key) override;
    [[nodiscard]] std::optional<bool> getBoolean(const std::string& key) override;

    void pushString(const std::string& key, const std::string& value);
    void pushNumber(const std::string& key, double value);
    void pushBoolean(const std::string& key, bool value);

private:
    std::shared_ptr<QZNTagsManager> plugin_;
    const QZTagsManagerConfig& config_;
    const QZConfigSelectorByStore& store_;
    ErrorSink& errors_;
    bool loaded_ = false;
    std::map<std::string, std::weak_ptr<const Json>>
        records_;  // decoded once for as long as anyone uses them
};

}  // namespace qz
