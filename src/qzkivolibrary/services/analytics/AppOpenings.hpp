#pragma once

#include <string_view>

#include "engine/base/Handle.hpp"
#include "qzkivolibrary/storage/SaveOnLeaving.hpp"
#include "qzkivolibrary/time/TimerControls.hpp"

namespace engine {
struct NotificationEvent;
}

namespace qz {

class QZSettingsFile;
struct CoreContext;

/// Tells analytics what brought the player back, a notification or another app's link, and after how long.
class AppOpenings {
public:
    AppOpenings(const CoreContext& core, QZSettingsFile& settings);

private:
    void onNotification(const engine::NotificationEvent& event);
    void onOpened(std::string_view url);
    void onLeaving();

    const CoreContext& core_;
    QZSettingsFile& settings_;
    TimerControls timers_;
    engine::Handle notifications_;
    engine::Handle openings_;
    SaveOnLeaving leaving_;
};

}  // namespace qz
