#pragma once

#include <string>

namespace qz {
class QZRequire;
}

namespace taffyton {

/// Gives the library's rating, feedback, screening, blocked-version, parental gate and year picker dialogs
/// the look of the game's popups: the candy frame with the popups' glaze for its header, the popups' fonts
/// and their buttons. Their words stay the library's.
void defineLibraryDialogLooks(qz::QZRequire& modules, const std::string& libraryAssets);

}  // namespace taffyton
