/*
 * Looks the tags up afresh at each call, and turns a failed lookup into the answer that lets the
 * user go on.
 */
#include "qzkivolibrary/storage/QZVersionChecker.hpp"

#include "qzkivolibrary/storage/tags/QZTagsManager.hpp"

namespace qz {

QZVersionChecker::QZVersionChecker(const QZTagsManager& tags,
                                   const std::optional<BuildSettings>& buildSettings)
    : tags_(tags), versionCode_(buildSettings ? buildSettings->versionCode : std::nullopt) {}

double QZVersionChecker::getMinimumVersionCode() const {
    try {
        return tags_.getNumber("MinimumVersionCode");
    } catch (const std::exception&) {
        return 0;
    }
}

bool QZVersionChecker::validateAppVersion() const {
    // The minimum itself is allowed: with 12 required, 12 passes and 11 does not. Without a
    // version code the tags are not asked.
    return !versionCode_ || getMinimumVersionCode() <= *versionCode_;
}

bool QZVersionChecker::canCloseBlockedVersionPopup() const {
    try {
        // The tag states the opposite of the answer, hence the negation.
        return !tags_.getBoolean("VersionBlockerPopupDoesntClose");
    } catch (const std::exception&) {
        return true;
    }
}

}  // namespace qz
