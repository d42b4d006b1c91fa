#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <vector>

#include "engine/base/Event.hpp"
#include "qzkivolibrary/core/GameObject.hpp"

namespace engine {
struct KeyEvent;
}

namespace qz {

class QZBackKeyListeners;

/// Held for as long as any handle that it gave out lasts.
class BackKeyLock {
public:
    engine::Handle lock() {
        return holders_.listen([] {});
    }
    [[nodiscard]] bool isLocked() const { return holders_.hasListeners(); }

private:
    engine::Event<void()> holders_;
};

/// An ordered list of back handlers, of which a back press runs only the first. While it is started it
/// swallows the key, so that the key never leaves the app by itself. A handler stays until its handle is
/// dropped.
class BackKeyListener final : public GameObject {
public:
    using Handler = std::function<void()>;

    BackKeyListener(const CoreContext& core, QZBackKeyListeners& module);

    /// Replaces every handler.
    engine::Handle addBackKeyListener(Handler handler);
    /// At the front, by default.
    engine::Handle insertBackKeyListener(Handler handler, std::size_t index = 0);
    /// Empties the list.
    void removeBackKeyListener() { handlers_.clear(); }

    /// Asks whether to leave the app, when no other handler is left.
    engine::Handle addHomeBackKeyListener();
    /// Asks whether to leave the app, ahead of the present handlers.
    engine::Handle addConfirmExit();

    /// Mutes this list alone.
    engine::Handle lock() { return lock_.lock(); }
    [[nodiscard]] bool isLocked() const { return lock_.isLocked(); }
    /// A lock that needs no handle.
    void addBackKeyBlocker() { blocker_ = lock(); }
    void removeBackKeyBlocker() { blocker_.reset(); }

private:
    struct Entry;

    void onStart() override;
    bool onKey(const engine::KeyEvent& event);
    void dropEndedHandlers();

    QZBackKeyListeners& module_;
    std::vector<std::shared_ptr<Entry>> handlers_;
    BackKeyLock lock_;
    engine::Handle blocker_;
};

}  // namespace qz
