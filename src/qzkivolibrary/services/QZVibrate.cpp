/*
 * Keeps the switch in memory, so that a request to vibrate need not read the settings, and writes
 * it through on a change.
 */
#include "qzkivolibrary/services/QZVibrate.hpp"

#include "engine/native/Vibration.hpp"
#include "qzkivolibrary/storage/QZSettingsFile.hpp"

namespace qz {

QZVibrate::QZVibrate(QZSettingsFile& settings, const engine::Vibration& vibration)
    : settings_(settings), vibration_(vibration) {
    init();
}

bool QZVibrate::init() {
    enabled_ = settings_.read<bool>(kSettingKey).value_or(true);
    return enabled_;
}

void QZVibrate::setEnabled(bool enabled, bool force) {
    // `force` stores a value that equals the one in memory, such as the default true that was
    // never written.
    if (enabled == enabled_ && !force) return;
    enabled_ = enabled;
    settings_.write(kSettingKey, enabled);
}

void QZVibrate::vibrate() const {
    if (enabled_) vibration_.vibrate();
}

}  // namespace qz
