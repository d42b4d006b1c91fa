/*
 * Blocks the quit signals, so that they stay pending until `arrived` collects one without waiting.
 */
#include "engine/desktop/QuitSignals.hpp"

#include <ctime>

namespace engine {

QuitSignals::QuitSignals() {
    sigemptyset(&signals_);
    sigaddset(&signals_, SIGINT);
    sigaddset(&signals_, SIGTERM);
    struct sigaction hangUp {};
    sigaction(SIGHUP, nullptr, &hangUp);
    if (hangUp.sa_handler != SIG_IGN) sigaddset(&signals_, SIGHUP);  // ignored under nohup

    sigset_t blocked = signals_;
    // Left out of `signals_`, so that a closed pipe never reads as a request to quit.
    sigaddset(&blocked, SIGPIPE);
    pthread_sigmask(SIG_BLOCK, &blocked, nullptr);
}

bool QuitSignals::arrived() const {
    const timespec atOnce{};
    return sigtimedwait(&signals_, nullptr, &atOnce) > 0;
}

}  // namespace engine
