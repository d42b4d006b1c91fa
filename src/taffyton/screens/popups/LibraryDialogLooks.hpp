#pragma once

#include <string>

namespace qz {
class QZRequire;
}

namespace taffyton {

/// Gives the library's rating, feedback and screening dialogs the look of the game's popups: the candy frame
/// with the popups' glaze for its header, the popups' fonts and their long buttons. Their words stay the
/// library's.
void defineLibraryDialogLooks(qz::QZRequire& modules, const std::string& libraryAssets);

}  // namespace taffyton
