#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "qzkivolibrary/storage/tags/QZGTM.hpp"
#include "qzkivolibrary/storage/tags/TagsProxyTable.hpp"

namespace qz {

struct CoreContext;
class TableStore;

/// Remote configuration: every tuning value, by key. A lookup asks the analytics service's channel, then the
/// tag manager, then the defaults shipped with the application.
///
///     const double gems = tags.getTable("Paint").number("HCPerBucketPack");
///
/// A lookup that needs a shipped default throws a JsonError when that is missing or of another type.
class QZTagsManager {
public:
    /// `jsonFiles` reads the defaults, on first need. `omniata`, the analytics service's source, may be null.
    QZTagsManager(const CoreContext& core, TableStore& jsonFiles, QZTagsManagerConfig config,
                  TagsSource* omniata = nullptr);
    QZTagsManager(const QZTagsManager&) = delete;
    QZTagsManager& operator=(const QZTagsManager&) = delete;

    /// Always needs the default.
    [[nodiscard]] TagsProxyTable getTable(const std::string& name) const;
    /// The remote record as it came, or null.
    [[nodiscard]] std::shared_ptr<const Json> getTableWithoutDefault(const std::string& name) const;

    [[nodiscard]] std::string getString(const std::string& key) const;
    [[nodiscard]] double getNumber(const std::string& key) const;
    [[nodiscard]] bool getBoolean(const std::string& key) const;

    [[nodiscard]] QZGTM& bridge() { return bridge_; }

private:
    template <class Answer>
    [[nodiscard]] Answer askSources(Answer (TagsSource::*getter)(const std::string&),
                                    const std::string& key) const;
    template <JsonScalar T>
    [[nodiscard]] T lookUp(std::optional<T> (TagsSource::*getter)(const std::string&),
                           const std::string& key) const;
    [[nodiscard]] const Json& shippedDefault(const std::string& key) const;
    [[nodiscard]] Json loadDefaults() const;

    TableStore& jsonFiles_;
    ErrorSink& errors_;
    bool debug_;
    QZTagsManagerConfig config_;
    QZGTM bridge_;
    std::vector<TagsSource*> sources_;
    mutable std::shared_ptr<const Json> defaults_;
};

}  // namespace qz
