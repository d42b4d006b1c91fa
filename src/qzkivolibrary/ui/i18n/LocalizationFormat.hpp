#pragma once

#include <functional>
#include <string>
#include <vector>

#include "qzkivolibrary/ui/i18n/TranslationOptions.hpp"
#include "qzkivolibrary/ui/sheets/SheetPaths.hpp"

namespace qz {

/// Which members of a record `QZI18n::localizeTable` localises. A record's format is declared beside the
/// record, in the namespace `formats`.
template <class Record>
struct LocalizationFormat {
    struct TextField {
        /// Holds a key, and then its translation.
        std::string Record::*text = nullptr;
        /// Optional; emptied once it has been used.
        TranslationOptions Record::*options = nullptr;
    };

    std::vector<TextField> texts;
    /// Replaced by the locale's copy of the sheet, if that has all of the `frameNames`.
    SheetPaths Record::*sheet = nullptr;
    std::function<std::vector<std::string>(const Record&)> frameNames;
};

}  // namespace qz
