/*
 * Turns an age into a stored yes-or-no answer, and writes and announces it only when it differs
 * from the one in the settings.
 */
#include "qzkivolibrary/services/QZChildMode.hpp"

#include <nlohmann/json.hpp>

#include "qzkivolibrary/core/QZNotification.hpp"
#include "qzkivolibrary/storage/QZSettingsFile.hpp"

namespace qz {

QZChildMode::QZChildMode(QZSettingsFile& settings, QZNotification& bus) : settings_(settings), bus_(bus) {}

void QZChildMode::updateChildMode(std::optional<int> age) {
    if (!age) return;
    const bool child = *age <= kAgeLimit;
    // With nothing stored the optional is empty and differs from both answers, so the first age is
    // written and announced even when it gives false.
    if (isChildModeEnabled() != child) setChildModeState(child);
}

void QZChildMode::setChildModeState(bool enabled) {
    settings_.write(kSettingKey, enabled);
    bus_.notify(kChildModeNotification, enabled);
}

std::optional<bool> QZChildMode::isChildModeEnabled() const {
    const Json* stored = settings_.read(kSettingKey);
    return stored != nullptr ? jsonAs<bool>(*stored) : std::nullopt;
}

}  // namespace qz
