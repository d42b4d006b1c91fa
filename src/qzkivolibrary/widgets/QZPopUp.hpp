#pragma once

#include <any>
#include <functional>
#include <memory>
#include <string_view>

#include "engine/base/Handle.hpp"
#include "engine/display/Group.hpp"

namespace engine {
class Rect;
}

namespace qz {

struct UiContext;

/// A pop-up that is opened by a path that is data. Define one with `QZRequire::define<PopUpModule>`; it may
/// give null, which is reported. The parameters are those given to `openPopUp`.
using PopUpModule = std::function<engine::NodePtr(const std::any& params)>;

/// A pop-up that must be told before it leaves the display.
class PopUpCleaning {
public:
    virtual ~PopUpCleaning() = default;
    virtual void clean() = 0;
};

/// One modal pop-up above everything, on a white veil that swallows every touch beneath it. It lies outside
/// the screen stacks.
class QZPopUp {
public:
    explicit QZPopUp(const UiContext& ui);
    QZPopUp(const QZPopUp&) = delete;
    QZPopUp& operator=(const QZPopUp&) = delete;
    ~QZPopUp();

    /// Closes any pop-up that is open first.
    void openPopUp(std::string_view name, const std::any& params = {});
    /// Closes whatever is open, then runs `then`.
    void closePopUp(const std::function<void()>& then = {});

    /// Null when none is open.
    [[nodiscard]] engine::Node* currentPopUp() const { return popUp_.get(); }
    [[nodiscard]] engine::Group* layer() const { return layer_.get(); }

private:
    const UiContext& ui_;
    engine::NodePtr popUp_;
    std::shared_ptr<engine::Rect> underlay_;
    engine::Handle underlayTouches_;
    engine::Handle underlayTaps_;
    std::shared_ptr<engine::Group> layer_;
};

}  // namespace qz
