/*
 * Keeps pending notifications in a vector sorted by time and passes each change on to the
 * delivery, when one is set. Ids come from a counter that only grows, which lets `advance` tell
 * entries that were there when it began from those its listeners add.
 */
#include "engine/native/LocalNotifications.hpp"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace engine {

int LocalNotifications::schedule(double time, NotificationContent content) {
    if (!std::isfinite(time)) throw std::invalid_argument("a notification needs a finite time");
    // Past equal times, so notifications for the same moment come up in the order they were
    // scheduled.
    const auto place = std::ranges::upper_bound(scheduled_, time, {}, &ScheduledNotification::time);
    const auto added =
        scheduled_.insert(place, {.id = ++lastId_, .time = time, .content = std::move(content)});
    if (delivery_) delivery_->schedule(*added);
    return lastId_;
}

void LocalNotifications::cancel(int id) {
    const auto erased =
        std::erase_if(scheduled_, [id](const auto& notification) { return notification.id == id; });
    if (erased > 0 && delivery_) delivery_->cancel(id);
}

void LocalNotifications::cancelAll() {
    scheduled_.clear();
    if (delivery_) delivery_->cancelAll();
}

void LocalNotifications::advance(double now) {
    // Those that listeners schedule meanwhile wait for the next frame.
    const int newest = lastId_;
    while (!scheduled_.empty() && scheduled_.front().time <= now && scheduled_.front().id <= newest) {
        const NotificationEvent event{.content = std::move(scheduled_.front().content)};
        // Erased before the dispatch, because a listener may itself change the vector.
        scheduled_.erase(scheduled_.begin());
        received.dispatchGuarded(faults_, event);
    }
}

}  // namespace engine
