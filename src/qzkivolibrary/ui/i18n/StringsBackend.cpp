/*
 * Reads a locale's texts from its JSON file in the resources, and answers a missing file or a read
 * without a result with an empty object.
 */
#include "qzkivolibrary/ui/i18n/StringsBackend.hpp"

#include <fmt/format.h>

#include <nlohmann/json.hpp>

#include "engine/io/FileSystem.hpp"
#include "qzkivolibrary/storage/TableStore.hpp"

namespace qz {

Json QZI18nJsonBackend::getLocaleData(std::string_view folder, std::string_view locale) {
    const Location file{fmt::format("{}{}/{}", folder, locale, kFileName), engine::Directory::Resources};
    if (!files_.exists(file.fileName, file.directory)) return Json::object();
    return tableToFile_.read(file).value_or(Json::object());
}

}  // namespace qz
