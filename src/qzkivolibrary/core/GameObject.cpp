/*
 * Runs a life cycle as a state machine: public calls and bus signals become inputs, which are
 * queued, checked against the state and carried out by one routine each. A routine moves the hook,
 * the children, the timers and the tweens in a fixed order. Parents hold children through shared
 * links that outlive the child, so a pass can meet a destroyed one and skip it.
 */
#include "qzkivolibrary/core/GameObject.hpp"

#include "qzkivolibrary/core/Print.hpp"

#include <set>

namespace qz {

GameObject::GameObject(const CoreContext& core, GameObjectNotifications notifications)
    : TimerControls(core.timer, this),
      TransitionControls(core.engine, this),
      core_(core),
      notifications_(std::move(notifications)),
      improvedTransitions_(this) {}

// Nulling the link first lets a feedChildren pass that still holds a copy of it skip this object.
GameObject::~GameObject() {
    *link_ = nullptr;
    if (parent_) std::erase(parent_->children_, link_);
    for (const auto& child : children_) (*child)->parent_ = nullptr;
}

void GameObject::gameObject_start() {
    feed(Input::Start);
}

void GameObject::gameObject_pause() {
    feed(Input::Pause);
}

void GameObject::gameObject_resume() {
    feed(Input::Resume);
}

void GameObject::gameObject_stop() {
    feed(Input::Stop);
}

void GameObject::gameObject_insert(GameObject& child, InsertOptions options) {
    if (child.parent_ != this) {
        if (child.parent_) child.parent_->gameObject_remove(child);
        child.parent_ = this;
        children_.push_back(child.link_);
    }
    if (options.noAutoSync) return;

    const auto held = engine::sharedFrom(child);
    // During a transition this is still the old state. A dead child inserted in the parent's
    // onStart is left alone here, and feedChildren starts it right after the hook.
    switch (state_) {
        case LifeState::Dead: child.gameObject_stop(); break;
        case LifeState::Alive:
            if (child.state_ == LifeState::Dead)
                child.gameObject_start();
            else if (child.state_ == LifeState::Paused)
                child.gameObject_resume();
            break;
        case LifeState::Paused:
            // Pause applies only to an alive object, so a dead child is started first and gets
            // both hooks.
            if (child.state_ == LifeState::Dead) child.gameObject_start();
            child.gameObject_pause();
            break;
    }
}

void GameObject::gameObject_remove(GameObject& child) {
    if (child.parent_ != this) {
        printLine("WARNING : QZGameObject : remove - no such child");
        return;
    }
    child.parent_ = nullptr;
    std::erase(children_, child.link_);
}

void GameObject::gameObject_removeSelf() {
    if (parent_) {
        parent_->gameObject_remove(*this);
    } else {
        printLine("WARNING : QZGameObject : removeSelf - no parent");
    }
}

void GameObject::keepUntilStop(engine::Handle handle) {
    // Drops registrations that have already ended, so the list doesn't grow between stops.
    std::erase_if(untilStop_, [](const engine::Handle& kept) { return !kept.active(); });
    untilStop_.push_back(std::move(handle));
}

void GameObject::feed(Input input) {
    inputs_.push_back(input);
    // A transition is already running further up the stack, and its loop will take this input. A
    // stop fed inside onStart thus runs once the state is Alive.
    if (inputs_.size() > 1) return;

    const auto self = engine::sharedFrom(*this);
    try {
        // Goes by index and rereads the size, since hooks may append and make the vector
        // reallocate.
        for (std::size_t next = 0; next < inputs_.size(); ++next) transition(inputs_[next]);
    } catch (...) {
        // Inputs still waiting are dropped. Left in place, they would make each later feed return
        // without acting.
        inputs_.clear();
        throw;
    }
    inputs_.clear();
}

void GameObject::transition(Input input) {
    // The state changes only after the routine, so a hook that throws leaves it as it was.
    if (input == Input::Start && state_ == LifeState::Dead) {
        startRoutine();
        state_ = LifeState::Alive;
    } else if (input == Input::Pause && state_ == LifeState::Alive) {
        pauseRoutine();
        state_ = LifeState::Paused;
    } else if (input == Input::Resume && state_ == LifeState::Paused) {
        resumeRoutine();
        state_ = LifeState::Alive;
    } else if (input == Input::Stop && state_ != LifeState::Dead) {
        if (state_ == LifeState::Paused) resumeRoutine();
        stopRoutine();
        state_ = LifeState::Dead;
    }
}

void GameObject::startRoutine() {
    pauseSignal_ = listenFor(notifications_.pause, Input::Pause);
    stopSignal_ = listenFor(notifications_.stop, Input::Stop);
    onStart();
    feedChildren(Input::Start);
}

void GameObject::pauseRoutine() {
    resumeSignal_ = listenFor(notifications_.resume, Input::Resume);
    feedChildren(Input::Pause);
    onPause();
    // Comes after the hook, so that timers started in onPause are paused too.
    pauseAllTimers();
    pauseAllTransitions();
    improvedTransitions_.pauseAllTransitions();
    pauseSignal_.reset();
}

void GameObject::resumeRoutine() {
    pauseSignal_ = listenFor(notifications_.pause, Input::Pause);
    resumeAllTimers();
    resumeAllTransitions();
    improvedTransitions_.resumeAllTransitions();
    onResume();
    feedChildren(Input::Resume);
    resumeSignal_.reset();
}

void GameObject::stopRoutine() {
    feedChildren(Input::Stop);
    onStop();
    // Listeners last through onStop, and the timers and tweens that the hook starts are ended
    // below.
    untilStop_.clear();
    stopAllTimers();
    cancelAllTransitions();
    improvedTransitions_.cancelAllTransitions();
    pauseSignal_.reset();
    stopSignal_.reset();
}

// Hooks may insert, remove and free children: each pass works on a copy, until one finds nobody new.
void GameObject::feedChildren(Input input) {
    // Holds the links themselves, so a freed child's address can't be reused and mistaken for one
    // already fed. If child A inserts C, the first pass feeds A, the second C, and the third finds
    // nobody.
    std::set<std::shared_ptr<GameObject*>> handled;
    for (bool foundNew = true; foundNew;) {
        foundNew = false;
        for (const auto& link : std::vector(children_)) {
            if (!*link || !handled.insert(link).second) continue;
            foundNew = true;
            (*link)->feed(input);
        }
    }
}

// An empty word gives an empty subscription, so that input then comes only from direct calls or
// the parent.
Subscription GameObject::listenFor(const std::string& word, Input input) {
    if (word.empty()) return {};
    QZNotification& centre =
        notifications_.notificationsObserver ? *notifications_.notificationsObserver : core_.bus;
    return centre.registerListener(Signal<>{word}, *this, [this, input] { feed(input); });
}

}  // namespace qz
