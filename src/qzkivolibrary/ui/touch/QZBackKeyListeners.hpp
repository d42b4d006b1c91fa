#pragma once

#include <cstddef>
#include <utility>

#include "qzkivolibrary/ui/touch/BackKeyListener.hpp"

namespace qz {

class QZI18n;

/// Routes the back key. A screen puts its handler in front while it shows, and mutes the key while it
/// animates:
///
///     keepUntilStop(ui().backKey.insertBackKeyListener([this] { dismiss(); }));
///     backKeyLock_ = ui().backKey.lock();
class QZBackKeyListeners {
public:
    using Handler = BackKeyListener::Handler;

    QZBackKeyListeners(const CoreContext& core, const QZI18n& i18n);

    /// The list that runs from start-up. These work on it.
    [[nodiscard]] BackKeyListener& getSharedInstance() { return shared_; }
    engine::Handle addBackKeyListener(Handler handler) {
        return shared_.addBackKeyListener(std::move(handler));
    }
    engine::Handle insertBackKeyListener(Handler handler, std::size_t index = 0) {
        return shared_.insertBackKeyListener(std::move(handler), index);
    }
    void removeBackKeyListener() { shared_.removeBackKeyListener(); }
    engine::Handle addHomeBackKeyListener() { return shared_.addHomeBackKeyListener(); }
    engine::Handle addConfirmExit() { return shared_.addConfirmExit(); }
    void addBackKeyBlocker() { shared_.addBackKeyBlocker(); }
    void removeBackKeyBlocker() { shared_.removeBackKeyBlocker(); }

    /// Mutes every list until the handle is dropped.
    engine::Handle lock() { return lock_.lock(); }
    [[nodiscard]] bool isLocked() const { return lock_.isLocked(); }

    /// Asks the player whether to leave the app, unless that question is already open.
    void confirmExit();

private:
    const CoreContext& core_;
    const QZI18n& i18n_;
    BackKeyLock lock_;
    engine::Handle exitAlert_;
    BackKeyListener shared_;
};

}  // namespace qz
