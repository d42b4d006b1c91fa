/*
 * Splits a data path at its first slash, so any later slashes stay in the second part.
 */
#include "qzkivolibrary/skeletal/AttachmentNames.hpp"

#include <utility>

namespace qz {

std::optional<AttachmentNames> namesFromDataPath(std::string_view name) {
    const std::size_t slash = name.find('/');
    if (slash == std::string_view::npos) return std::nullopt;

    std::string sheet(name.substr(0, slash));
    std::string frame(name.substr(slash + 1));
    if (sheet.starts_with('_')) return CustomAttachmentName{std::move(sheet), std::move(frame)};

    // Appending first gives sheet[0] a character even for "/boat1", whose sheet becomes "-sheet".
    sheet += "-sheet";
    if (sheet[0] >= 'a' && sheet[0] <= 'z') sheet[0] += 'A' - 'a';
    return SheetFrameName{std::move(sheet), std::move(frame)};
}

}  // namespace qz
