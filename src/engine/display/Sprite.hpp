#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "engine/display/Image.hpp"

namespace engine {

struct SpriteSequence {
    std::string name{};
    std::vector<std::size_t> frames{};  ///< of the sheet, counted from 0
    double time = 0;                    ///< ms for one pass; 0 shows each picture for one frame
    int loopCount = 0;                  ///< 0 loops without end
    bool bounce = false;                ///< each loop runs forwards, then backwards
};

enum class SpritePhase { Began, Next, Bounce, Loop, Ended };

/// An image that plays named sequences of a sheet's frames. It starts paused on its first sequence.
class Sprite : public Image {
public:
    /// Throws unless there is a sequence and each has a frame.
    Sprite(Display& display, ImageSheetPtr sheet, std::vector<SpriteSequence> sequences);

    /// Pauses on the first picture of the sequence. Throws for an unknown name.
    void setSequence(std::string_view name);
    [[nodiscard]] const std::string& sequence() const { return current().name; }
    /// The position within the sequence, counted from 0.
    [[nodiscard]] std::size_t frame() const { return position_; }
    void setFrame(std::size_t position);

    /// Goes on from where it paused, or from the start once it has ended.
    void play();
    void pause() { ticking_.reset(); }
    [[nodiscard]] bool isPlaying() const { return ticking_.active(); }
    void setTimeScale(double factor) { timeScale_ = factor; }

    Event<void(SpritePhase)> onSprite;

private:
    [[nodiscard]] const SpriteSequence& current() const { return sequences_[sequence_]; }
    void show(std::size_t position);
    void advance(double elapsedMs);
    [[nodiscard]] SpritePhase takeStep();

    std::vector<SpriteSequence> sequences_;
    std::size_t sequence_ = 0;
    std::size_t position_ = 0;
    std::size_t steps_ = 0;  // pictures gone by since the sequence began
    double untilStep_ = 0;   // the share of the present picture's time that has run
    double timeScale_ = 1;
    bool begun_ = false;
    bool ended_ = false;
    Handle ticking_;
};

}  // namespace engine
