#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "qzkivolibrary/core/Callback.hpp"
#include "qzkivolibrary/media/SoundInfo.hpp"
#include "qzkivolibrary/services/ServicesContext.hpp"
#include "qzkivolibrary/ui/screens/Screen.hpp"
#include "qzkivolibrary/ui/style/ImageStyles.hpp"

namespace qz {

struct DialogStylesheet;
struct TextStyle;

/// The frame of the library's modal dialogs: it dims what lies behind and pops a box in at the centre. Its
/// stack takes no touches while it comes or goes.
class Dialog : public Screen {
public:
    /// From its start until it begins to close.
    [[nodiscard]] bool isActive() const { return active_; }

    /// Covers the new screen with its backdrop and locks, and brings the box to its centre.
    void layOut() override;

protected:
    Dialog(QZContentStack& stack, const ServicesContext& services);

    [[nodiscard]] const ServicesContext& services() const { return services_; }
    /// Holds the box and every control, around its origin.
    [[nodiscard]] engine::Group& boxGroup() const { return *boxGroup_; }
    /// Null once the stack has gone.
    [[nodiscard]] std::shared_ptr<QZContentStack> contentStack() const { return contentStack_.lock(); }

    /// Puts up the backdrop and loads the click. A dialog calls it once, from its constructor.
    void applyStylesheet(const DialogStylesheet& stylesheet);
    /// Adds a text to the box, wrapped and centred in `width`.
    void addTitle(std::string label, const TextStyle& style, engine::Vec2 position, double width);
    /// What a control does: nothing once the dialog is closing, else the click and then `action`.
    [[nodiscard]] std::function<void()> buttonAction(std::function<void()> action);
    /// Takes the back key until the dialog begins to close.
    void bindBackKey(std::function<void()> action);

    /// Shrinks the box, fades out and leaves the stack. `completion` runs after that, also when the dialog is
    /// stopped on the way.
    void finish(Callback<> completion = {});

    virtual void onDialogStart() = 0;
    virtual void onPopInBegan() {}
    /// Also when the pop-in is cut short.
    virtual void onPopInEnded() {}
    virtual void onDialogStop() {}

private:
    void onStart() final;
    void onStop() final;
    void deactivate();
    void setStackLocked(bool locked);
    /// Puts up the backdrop, in place of the one it showed.
    void addBackground();

    const ServicesContext& services_;
    std::weak_ptr<QZContentStack> contentStack_;
    engine::GroupPtr boxGroup_;
    std::optional<BackgroundStyle> backgroundStyle_;
    engine::NodePtr background_;
    SoundPtr buttonSound_;
    engine::Handle backKey_;
    bool active_ = false;
};

}  // namespace qz
