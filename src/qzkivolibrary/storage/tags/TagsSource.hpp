#pragma once

#include <memory>
#include <optional>
#include <string>

#include "qzkivolibrary/core/Json.hpp"

namespace qz {

/// A remote source of configuration. A getter answers nothing when the key has no value of its type.
class TagsSource {
public:
    virtual ~TagsSource() = default;

    /// Called once, before anything else.
    virtual void initGTM() = 0;
    /// The getters are asked only when this is true.
    [[nodiscard]] virtual bool hasLoadedData() const = 0;

    [[nodiscard]] virtual std::shared_ptr<const Json> getTable(const std::string& key) = 0;
    [[nodiscard]] virtual std::optional<std::string> getString(const std::string& key) = 0;
    [[nodiscard]] virtual std::optional<double> getNumber(const std::string& key) = 0;
    [[nodiscard]] virtual std::optional<bool> getBoolean(const std::string& key) = 0;
};

}  // namespace qz
