/*
 * Keeps back handlers in order and runs the front one when the key is released. Dropping a handle
 * only marks its entry as over; the entry itself leaves the list at the next insertion or back key
 * release. A press is consumed even when a lock or an empty list means that no handler runs.
 */
#include "qzkivolibrary/ui/touch/BackKeyListener.hpp"

#include <algorithm>
#include <utility>

#include "engine/Engine.hpp"
#include "qzkivolibrary/ui/touch/QZBackKeyListeners.hpp"

namespace qz {

struct BackKeyListener::Entry final : engine::Registration {
    explicit Entry(Handler callable) : handler(std::move(callable)) {}
    void end() noexcept override { over = true; }
    [[nodiscard]] bool ended() const noexcept override { return over; }

    Handler handler;
    bool over = false;
};

BackKeyListener::BackKeyListener(const CoreContext& core, QZBackKeyListeners& module)
    : GameObject(core), module_(module) {}

engine::Handle BackKeyListener::addBackKeyListener(Handler handler) {
    removeBackKeyListener();
    return insertBackKeyListener(std::move(handler));
}

engine::Handle BackKeyListener::insertBackKeyListener(Handler handler, std::size_t index) {
    dropEndedHandlers();
    // The index is clamped after the ended entries are gone. With three entries, one of them
    // ended, addHomeBackKeyListener passes 3 and the handler goes in at 2, the new end.
    const auto place = handlers_.begin() + static_cast<std::ptrdiff_t>(std::min(index, handlers_.size()));
    return engine::Handle(*handlers_.insert(place, std::make_shared<Entry>(std::move(handler))));
}

engine::Handle BackKeyListener::addHomeBackKeyListener() {
    return insertBackKeyListener([this] { module_.confirmExit(); }, handlers_.size());
}

engine::Handle BackKeyListener::addConfirmExit() {
    return insertBackKeyListener([this] { module_.confirmExit(); });
}

void BackKeyListener::onStart() {
    keepUntilStop(
        core().engine.input.onKey.listen([this](const engine::KeyEvent& event) { return onKey(event); }));
}

bool BackKeyListener::onKey(const engine::KeyEvent& event) {
    const bool isBackKey =
        event.keyName == engine::kBackKey || (core().platform.simulator && event.keyName == "b");
    // Acting on the release alone gives one call for each press.
    if (!isBackKey || event.phase != engine::KeyPhase::Up) return false;

    dropEndedHandlers();
    if (!module_.isLocked() && !isLocked() && !handlers_.empty()) {
        // The shared pointer is copied so that the handler outlives its own removal from the list
        // while it runs.
        const auto first = handlers_.front();  // it may take itself off the list
        first->handler();
    }
    return true;
}

void BackKeyListener::dropEndedHandlers() {
    std::erase_if(handlers_, [](const auto& entry) { return entry->over; });
}

}  // namespace qz
