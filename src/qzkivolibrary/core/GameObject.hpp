#pragma once

#include "engine/base/Object.hpp"
#include "qzkivolibrary/core/CoreContext.hpp"
#include "qzkivolibrary/core/QZNotification.hpp"
#include "qzkivolibrary/time/ImprovedTransitionControls.hpp"
#include "qzkivolibrary/time/TimerControls.hpp"
#include "qzkivolibrary/time/TransitionControls.hpp"

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace qz {

enum class LifeState { Dead, Alive, Paused };

/// One-word signals that pause, resume or stop a game object from afar. Each may be left empty.
struct GameObjectNotifications {
    QZNotification* notificationsObserver = nullptr;  ///< the library's bus when null
    std::string pause{};
    std::string resume{};
    std::string stop{};
};

/// Something with a life cycle, children that follow it, and timers and tweens that pause and end with it:
///
///     class Hud : public engine::Group, public qz::GameObject { ... };
///
/// Everything here may be used from a constructor. An object in a `shared_ptr` stays alive through its own
/// transitions, timers, tweens and listeners. Destroying one releases them all and calls no hook.
class GameObject : public virtual engine::Object, public TimerControls, public TransitionControls {
public:
    struct InsertOptions {
        bool noAutoSync;  ///< leave the child's state alone
    };

    explicit GameObject(const CoreContext& core, GameObjectNotifications notifications = {});
    ~GameObject() override;

    // An input that does not apply to the state is ignored. One fed during this object's own transition
    // waits for its end. Start and resume reach the parent first, pause and stop the children; a paused
    // object that is stopped resumes first. What a hook throws reaches the caller and the state stays.
    void gameObject_start();
    void gameObject_pause();
    void gameObject_resume();
    void gameObject_stop();

    /// Inside a hook this is still the old state: `Dead` in `onStart`, `Alive` in `onStop`.
    [[nodiscard]] LifeState gameObject_state() const { return state_; }
    [[nodiscard]] GameObject* gameObject_parent() const { return parent_; }

    /// Takes the child from its former parent and brings it to this object's state. The link owns nothing:
    /// something else must keep the child alive.
    void gameObject_insert(GameObject& child, InsertOptions options = {});
    /// The child keeps its state.
    void gameObject_remove(GameObject& child);
    void gameObject_removeSelf();

    /// Listens on the library's bus, with this object as the observer, until it next stops.
    template <class Signature, class Listener>
    void listenUntilStop(const Signal<Signature>& signal, Listener listener) {
        keepUntilStop(core_.bus.registerListener(signal, *this, std::move(listener)));
    }

    /// Ends the registration right after the next `onStop`.
    void keepUntilStop(engine::Handle handle);

    /// The library's own tweens, which follow the life cycle as the engine's do.
    [[nodiscard]] ImprovedTransitionControls& improvedTransitions() { return improvedTransitions_; }

    [[nodiscard]] const CoreContext& core() const { return core_; }

protected:
    virtual void onStart() {}
    virtual void onPause() {}
    virtual void onResume() {}
    virtual void onStop() {}

private:
    enum class Input { Start, Pause, Resume, Stop };

    void feed(Input input);
    void transition(Input input);
    void startRoutine();
    void pauseRoutine();
    void resumeRoutine();
    void stopRoutine();
    void feedChildren(Input input);
    Subscription listenFor(const std::string& word, Input input);

    const CoreContext& core_;
    GameObjectNotifications notifications_;
    ImprovedTransitionControls improvedTransitions_;

    LifeState state_ = LifeState::Dead;
    std::vector<Input> inputs_;  // the running one first

    /// Unlike a watch, this outlasts removal from the display: a removed child must still be stopped.
    std::shared_ptr<GameObject*> link_ = std::make_shared<GameObject*>(this);
    GameObject* parent_ = nullptr;
    std::vector<std::shared_ptr<GameObject*>> children_;

    Subscription pauseSignal_;
    Subscription resumeSignal_;
    Subscription stopSignal_;
    std::vector<engine::Handle> untilStop_;
};

}  // namespace qz
