/*
 * Plays sequences of sheet frames by counting steps, from which the picture to show is worked out.
 * While playing, each animation tick adds to the share of the present picture's time; each whole
 * share takes a step and then reports it to the listeners.
 */
#include "engine/display/Sprite.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <stdexcept>
#include <utility>

#include "engine/display/Display.hpp"

namespace engine {
namespace {

// Runs while the base class is initialised, before the sequences are moved into their member.
std::size_t firstFrame(const std::vector<SpriteSequence>& sequences) {
    if (sequences.empty() ||
        std::ranges::any_of(sequences, [](const auto& each) { return each.frames.empty(); })) {
        throw std::invalid_argument("Sprite: needs sequences with frames");
    }
    return sequences.front().frames.front();
}

}  // namespace

Sprite::Sprite(Display& display, ImageSheetPtr sheet, std::vector<SpriteSequence> sequences)
    : Image(display, std::move(sheet), firstFrame(sequences)), sequences_(std::move(sequences)) {
    onRemoved.listen([this] { pause(); }).detach();
}

void Sprite::setSequence(std::string_view name) {
    const auto found = std::ranges::find(sequences_, name, &SpriteSequence::name);
    if (found == sequences_.end())
        throw std::invalid_argument(fmt::format("Sprite: no sequence \"{}\"", name));
    sequence_ = static_cast<std::size_t>(found - sequences_.begin());
    pause();
    setFrame(0);
    begun_ = false;
}

// Clearing `ended_` makes `play` go on from here instead of starting over.
void Sprite::setFrame(std::size_t position) {
    steps_ = std::min(position, current().frames.size() - 1);
    untilStep_ = 0;
    ended_ = false;
    show(steps_);
}

void Sprite::show(std::size_t position) {
    position_ = position;
    showFrame(sheet(), current().frames[position]);
}

void Sprite::play() {
    if (isPlaying() || isRemoved()) return;
    if (ended_) setSequence(sequence());
    ticking_ = display().onAnimate.listen([this](double elapsedMs) { advance(elapsedMs); });
}

// Listeners may drop the last reference to the sprite, so `alive` holds it until the end. With 4
// frames in 1000 ms, a tick of 50 ms adds 0.2.
void Sprite::advance(double elapsedMs) {
    // Ten shares of 0.1 add up to just under 1; without the tolerance that step would come a tick
    // late.
    constexpr double kTolerance = 1e-6;
    const NodePtr alive = sharedFrom<Node>(*this);
    const double time = current().time;
    untilStep_ +=
        timeScale_ * (time > 0 ? elapsedMs * static_cast<double>(current().frames.size()) / time : 1);

    if (!std::exchange(begun_, true)) onSprite.dispatch(SpritePhase::Began);
    // Asked again before each step, since a listener or the sequence's end may have paused it.
    while (isPlaying() && untilStep_ >= 1 - kTolerance) {
        untilStep_ -= 1;
        onSprite.dispatch(takeStep());
    }
}

SpritePhase Sprite::takeStep() {
    const SpriteSequence& playing = current();
    const std::size_t last = playing.frames.size() - 1;
    // Bouncing over 4 frames takes 6 steps: 0 1 2 3 2 1, then 0 again. A single frame cannot
    // bounce and has a period of 1.
    const std::size_t period = playing.bounce && last > 0 ? 2 * last : last + 1;
    const std::size_t within = ++steps_ % period;

    if (playing.loopCount > 0 && steps_ >= period * static_cast<std::size_t>(playing.loopCount)) {
        // All state is settled before `Ended` is dispatched, so a listener can call `play` at once
        // to start over.
        show(playing.bounce ? 0 : last);
        pause();
        ended_ = true;
        return SpritePhase::Ended;
    }
    show(within <= last ? within : period - within);
    if (within == 0) return SpritePhase::Loop;
    return playing.bounce && within == last ? SpritePhase::Bounce : SpritePhase::Next;
}

}  // namespace engine
