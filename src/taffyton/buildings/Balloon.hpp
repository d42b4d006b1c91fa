#pragma once

#include <functional>
#include <memory>
#include <string_view>

#include "engine/display/Group.hpp"
#include "qzkivolibrary/core/GameObject.hpp"
#include "qzkivolibrary/ui/buttons/ButtonBasic.hpp"

namespace qz {
class QZAudio;
struct UiContext;
}  // namespace qz

namespace taffyton {

class Pickable;
class PickablePage;
struct Sounds;

/// A tappable sign that floats over something in the park. A drag across it pans the map.
class Balloon : public engine::Group, public qz::GameObject {
public:
    /// Puts a balloon of that kind `height` above the page's builder, in its page of `Layer::BuildingUI`, to
    /// run and end with `page`. A tap on it plays the sound of a button.
    template <std::derived_from<Balloon> Kind>
    static std::shared_ptr<Kind> putUp(PickablePage& page, const qz::UiContext& ui, qz::QZAudio& audio,
                                       const Sounds& sounds, std::string_view iconName, double height) {
        auto balloon = std::make_shared<Kind>(page, ui, audio, sounds, iconName);
        balloon->attachTo(page, height);
        return balloon;
    }

    [[nodiscard]] std::string_view iconName() const { return iconName_; }
    [[nodiscard]] qz::ButtonBasic& button() const { return *button_; }

    // These do nothing once it has been finished.

    void show();
    /// When `delayed` it waits a random moment, so that the park's balloons vanish one after another.
    void hide(bool delayed = false);
    /// Hides it and then removes it.
    void finish();

protected:
    /// `iconName` is a constant; `tapped` is given the page's builder.
    Balloon(PickablePage& page, const qz::UiContext& ui, qz::QZAudio& audio, const Sounds& sounds,
            std::string_view iconName, std::function<void(Pickable&)> tapped);

    void onStart() override;
    void onStop() override;

private:
    void attachTo(PickablePage& page, double height);
    void deactivate();
    void shrink(std::function<void()> onComplete);

    std::string_view iconName_;
    engine::GroupPtr buttonGroup_;
    std::shared_ptr<qz::ButtonBasic> button_;
    bool active_ = false;
};

/// Says that a building or an event figure wants attention; tapping it is tapping that. It hides while
/// something is selected or a find is under way.
class BuildingBalloon final : public Balloon {
public:
    BuildingBalloon(PickablePage& page, const qz::UiContext& ui, qz::QZAudio& audio, const Sounds& sounds,
                    std::string_view iconName);

private:
    void onStart() override;
};

/// Marks a right answer to the find that is under way.
class GameEventBalloon final : public Balloon {
public:
    GameEventBalloon(PickablePage& page, const qz::UiContext& ui, qz::QZAudio& audio, const Sounds& sounds,
                     std::string_view iconName);

private:
    void onStart() override;
};

}  // namespace taffyton
