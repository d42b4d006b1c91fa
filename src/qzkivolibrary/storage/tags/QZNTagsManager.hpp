#pragma once

#include <optional>
#include <string>

namespace qz {

/// The native plugin that serves a tag-manager container.
class QZNTagsManager {
public:
    virtual ~QZNTagsManager() = default;

    /// Opens the container, and answers whether its data can be read now.
    virtual bool init(const std::string& containerId) = 0;

    /// The record as JSON text.
    virtual std::optional<std::string> getTable(const std::string& key) = 0;
    /// Empty when the key is missing.
    virtual std::string getString(const std::string& key) = 0;
    virtual std::optional<double> getNumber(const std::string& key) = 0;
    virtual std::optional<bool> getBoolean(const std::string& key) = 0;

    virtual void pushString(const std::string& key, const std::string& value) = 0;
    virtual void pushNumber(const std::string& key, double value) = 0;
    virtual void pushBoolean(const std::string& key, bool value) = 0;
};

}  // namespace qz
