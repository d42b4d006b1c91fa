#include "engine/native/Alerts.hpp"

#include <stdexcept>
#include <utility>

#include "engine/base/Sweep.hpp"
#include "engine/display/Display.hpp"
#include "engine/input/Input.hpp"
#include "engine/native/AlertView.hpp"
#include "engine/time/Timers.hpp"

namespace engine {

class Alerts::Open final : public Registration, public std::enable_shared_from_this<Open> {
public:
    Open(Alerts& owner, Alert alert, Callback onDismiss)
        : owner_(owner),
          alert_(std::move(alert)),
          onDismiss_(std::move(onDismiss)),
          view_(makeNode<AlertView>(owner.display_, owner.input_, alert_,
                                    [this](std::size_t button) { press(button); })) {
        owner.display_.overlay().insert(view_);
    }

    void end() noexcept override {
        if (ended()) return;
        closing_.reset();
        view_->removeSelf();
        owner_.showOnlyTop();
    }
    [[nodiscard]] bool ended() const noexcept override { return view_->isRemoved(); }

    void dismiss(std::optional<std::size_t> button) {
        const auto keepAlive = shared_from_this();
        end();
        if (onDismiss_) onDismiss_(button);
    }

    [[nodiscard]] const Alert& alert() const { return alert_; }
    [[nodiscard]] AlertView& view() const { return *view_; }

private:
    // It stays for the rest of the frame, or the tap that follows the release would land behind it.
    void press(std::size_t button) {
        if (!closing_) closing_ = owner_.timers_.after(0, [this, button] { dismiss(button); });
    }

    Alerts& owner_;
    Alert alert_;
    Callback onDismiss_;
    std::shared_ptr<AlertView> view_;
    Timer closing_;
};

Alerts::Alerts(Display& display, Input& input, Timers& timers)
    : display_(display),
      input_(input),
      timers_(timers),
      keys_(input.onKeyFirst.listen([this](const KeyEvent& event) { return takeKey(event); })) {}

Alerts::~Alerts() {
    // A callback may hold the handle of another alert, whose ending looks at the list.
    std::exchange(open_, {}).clear();
}

Handle Alerts::show(Alert alert, Callback onDismiss) {
    if (alert.buttons.empty() || alert.buttons.size() > 4) {
        throw std::invalid_argument("An alert needs one to four buttons");
    }
    if (alert.primary >= alert.buttons.size())
        throw std::invalid_argument("An alert's primary button is not one of its buttons");
    sweepEnded(open_);
    open_.push_back(std::make_shared<Open>(*this, std::move(alert), std::move(onDismiss)));
    backWentDown_ = false;
    showOnlyTop();
    return Handle(open_.back());
}

const Alert* Alerts::current() const {
    const auto showing = top();
    return showing ? &showing->alert() : nullptr;
}

std::vector<Alerts::Button> Alerts::buttons() const {
    std::vector<Button> buttons;
    if (const auto showing = top()) {
        for (const std::string& label : showing->alert().buttons) {
            buttons.push_back({label, showing->view().buttonCenter(buttons.size())});
        }
    }
    return buttons;
}

std::shared_ptr<Alerts::Open> Alerts::top() const {
    for (auto open = open_.rbegin(); open != open_.rend(); ++open) {
        if (!(*open)->ended()) return *open;
    }
    return nullptr;
}

void Alerts::showOnlyTop() {
    const auto showing = top();
    for (const auto& open : open_) open->view().setVisible(open == showing);
}

bool Alerts::takeKey(const KeyEvent& event) {
    const auto showing = top();
    if (!showing) return false;
    if (event.keyName == kBackKey) {
        // The release of the press that opened an alert does not close it.
        const bool wasDown = std::exchange(backWentDown_, event.phase == KeyPhase::Down);
        if (wasDown && event.phase == KeyPhase::Up)
            display_.faults().guard([&] { showing->dismiss(std::nullopt); });
    }
    return true;
}

}  // namespace engine
