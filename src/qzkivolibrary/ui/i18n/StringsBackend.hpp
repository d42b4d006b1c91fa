#pragma once

#include <string_view>

#include "qzkivolibrary/core/Json.hpp"

namespace engine {
class FileSystem;
}

namespace qz {

class TableStore;

/// Where the texts of each locale come from. `QZI18nConfig::backend` names the module that serves as one.
class StringsBackend {
public:
    virtual ~StringsBackend() = default;

    /// The nested texts of one locale in `folder`; an empty record when there are none.
    [[nodiscard]] virtual Json getLocaleData(std::string_view folder, std::string_view locale) = 0;
};

/// Reads "<folder><locale>/Strings.json" from the resources.
class QZI18nJsonBackend final : public StringsBackend {
public:
    static constexpr std::string_view kPath = "qzkivolibrary.QZI18nJsonBackend";
    static constexpr std::string_view kFileName = "Strings.json";

    QZI18nJsonBackend(const engine::FileSystem& files, TableStore& tableToFile)
        : files_(files), tableToFile_(tableToFile) {}

    [[nodiscard]] Json getLocaleData(std::string_view folder, std::string_view locale) override;

private:
    const engine::FileSystem& files_;
    TableStore& tableToFile_;
};

}  // namespace qz
