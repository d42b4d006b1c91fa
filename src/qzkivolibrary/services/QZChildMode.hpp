#pragma once

#include <optional>
#include <string_view>

#include "qzkivolibrary/core/Signal.hpp"

namespace qz {

class QZNotification;
class QZSettingsFile;

inline const Signal<void(bool enabled)> kChildModeNotification{"kChildModeNotification"};

/// The child-mode switch, kept in the settings and announced on the bus at each change.
class QZChildMode {
public:
    static constexpr std::string_view kSettingKey = "kChildMode";
    static constexpr int kAgeLimit = 13;

    QZChildMode(QZSettingsFile& settings, QZNotification& bus);

    /// An age of 13 or less turns child mode on, any greater one off. Nothing changes without an age.
    void updateChildMode(std::optional<int> age);
    void setChildModeState(bool enabled);
    [[nodiscard]] std::optional<bool> isChildModeEnabled() const;

private:
    QZSettingsFile& settings_;
    QZNotification& bus_;
};

}  // namespace qz
