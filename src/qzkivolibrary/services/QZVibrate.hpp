#pragma once

#include <string_view>

namespace engine {
class Vibration;
}

namespace qz {

class QZSettingsFile;

/// Vibrates the device on request, unless the player has switched vibration off. The switch is kept in the
/// settings and read once, when this is made.
class QZVibrate {
public:
    static constexpr std::string_view kSettingKey = "kQZVibrateEnabled";

    QZVibrate(QZSettingsFile& settings, const engine::Vibration& vibration);

    /// Reads the switch again and answers it. Without a stored value or a default, vibration is on.
    bool init();
    [[nodiscard]] bool getEnabled() const { return enabled_; }
    /// Writes the switch only when it changes, or when `force` asks for it.
    void setEnabled(bool enabled, bool force = false);
    void vibrate() const;

private:
    QZSettingsFile& settings_;
    const engine::Vibration& vibration_;
    bool enabled_ = true;
};

}  // namespace qz
