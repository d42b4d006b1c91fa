/*
 * Turns each notification into a transient systemd user timer by running command-line programs
 * through the given runner. The timer's name is built from the sender's prefix and the
 * notification's id, so cancelling needs no record of what was scheduled, even by an earlier run.
 */
#include "engine/desktop/UserTimerDelivery.hpp"

#include <fmt/format.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <utility>

#include "engine/desktop/Programs.hpp"

namespace engine {
namespace {

// systemd puts environment variables into a service's arguments unless the dollar is doubled.
std::string literal(const std::string& text) {
    std::string escaped;
    // Doubles each dollar and copies the rest: "Win $5" becomes "Win $$5".
    for (const char c : text) escaped.append(c == '$' ? 2 : 1, c);
    return escaped;
}

}  // namespace

UserTimerDelivery::UserTimerDelivery(Sender sender, Runner run)
    : sender_(std::move(sender)), run_(std::move(run)) {}

bool UserTimerDelivery::isAvailable() {
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    // With an error code, `exists` answers false for an unreadable path instead of throwing.
    std::error_code ignored;
    return runtime && std::filesystem::exists(std::filesystem::path(runtime) / "systemd", ignored) &&
           Programs::isInstalled("systemd-run") && Programs::isInstalled("notify-send");
}

void UserTimerDelivery::schedule(const ScheduledNotification& notification) {
    mayHaveTimers_ = true;
    // A calendar time, because a delay would stand still while the machine sleeps.
    run_({"systemd-run", "--user", "--quiet", "--collect",
          fmt::format("--unit={}-{}", sender_.unitPrefix, notification.id),
          fmt::format("--on-calendar=@{:.0f}", std::ceil(notification.time)),
          "--timer-property=AccuracySec=1s", "--timer-property=RemainAfterElapse=no", "--", "notify-send",
          "--app-name=" + literal(sender_.title), "--icon=" + literal(sender_.icon), "--",
          literal(sender_.title), literal(notification.content.alert)});
}

void UserTimerDelivery::cancel(int id) {
    stopTimers(std::to_string(id));
}

void UserTimerDelivery::cancelAll() {
    // The flag starts true, so the first call runs the command even if this object scheduled
    // nothing; further calls cost nothing until `schedule` sets it again.
    if (std::exchange(mayHaveTimers_, false)) stopTimers("*");
}

void UserTimerDelivery::stopTimers(const std::string& pattern) {
    run_({"systemctl", "--user", "stop", fmt::format("{}-{}.timer", sender_.unitPrefix, pattern)});
}

}  // namespace engine
