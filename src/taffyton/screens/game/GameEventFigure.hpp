#pragma once

#include <memory>
#include <string>

#include "qzkivolibrary/core/Signal.hpp"
#include "qzkivolibrary/media/SoundInfo.hpp"
#include "taffyton/park/Pickable.hpp"

namespace qz {
struct SkeletalContext;
}  // namespace qz

namespace taffyton {

class GameEventFigurePage;
struct Sounds;

/// Someone who stands on a bare tile of the park with an event: they drop in, wait under an alert balloon,
/// and leave once tapped or told to.
class GameEventFigure : public Pickable {
public:
    struct Looks {
        std::string image;  ///< a frame of the events' sheet
        qz::SoundPtr appear;
    };

    /// Only the first tap counts.
    void selectDeselect() final;
    void removeBalloon();
    /// Sends it off: it leaves the park once it has gone.
    void removeAvatar();

protected:
    [[nodiscard]] const qz::SkeletalContext& context() const { return context_; }
    [[nodiscard]] const Sounds& sounds() const { return sounds_; }

    /// It becomes tappable in `targets`; `leave` tells it to go.
    GameEventFigure(const qz::SkeletalContext& context, const Sounds& sounds, TapTargets& targets, Tile tile,
                    Looks looks, qz::Signal<> leave);

    virtual void onTapped() = 0;
    void onStart() override;

private:
    friend class GameEventFigurePage;

    [[nodiscard]] std::shared_ptr<GameEventFigurePage> figurePage() const;

    const qz::SkeletalContext& context_;
    const Sounds& sounds_;
    Looks looks_;
    qz::Signal<> leave_;
    bool tapped_ = false;
    KeptPage<GameEventFigurePage> figurePage_;
};

}  // namespace taffyton
