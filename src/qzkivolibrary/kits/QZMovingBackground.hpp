#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <variant>
#include <vector>

#include "engine/display/Group.hpp"
#include "qzkivolibrary/ui/style/ImageStyles.hpp"

namespace engine {
class Random;
}

namespace qz {

class QZStyle;
struct ScreenDimensions;

/// A space drawn anew, uniformly from `min` up to `max`, for every image built.
struct OffsetRange {
    double min = 0;
    double max = 0;
};
using BackgroundOffset = std::variant<double, OffsetRange>;

/// One image of the cycle: a file at a size, a sheet's frame, or whatever a function makes; centred on its
/// position.
struct MovingBackgroundImage {
    ImageSource image{};
    /// The space after this image along the axis of travel, and its shift across it for the image attached
    /// beside it.
    BackgroundOffset offsetX = 0.0;
    BackgroundOffset offsetY = 0.0;
};

struct MovingBackgroundParams {
    /// At least one; laid out right to left (bottom to top), and again from the first after the last.
    std::vector<MovingBackgroundImage> images{};
    /// Along one axis only; its length does not count.
    engine::Vec2 sense{-1, 0};
    double velocity = 1;  ///< units a moving step
};

/// An endless background that scrolls along one screen axis: a cyclic sequence of images edge to edge. Each
/// moving step moves the images, drops those that have left the screen and builds the next ones of the cycle
/// where the screen opens up. The image that waits beyond the edge where images come in is kept, so that the
/// screen never shows a gap there. The owner calls the moving step, once a frame as a rule.
class QZMovingBackground final : public engine::Group {
public:
    /// Fills the screen. Throws "list of images is empty", "Sense must be either vertical or horizontal", and
    /// for an image that cannot be built.
    [[nodiscard]] static std::shared_ptr<QZMovingBackground> create(engine::Display& display, QZStyle& style,
                                                                    engine::Random& random,
                                                                    const ScreenDimensions& screen,
                                                                    MovingBackgroundParams params);

    void moveBackground(std::optional<double> velocity = std::nullopt);
    /// A change of sign turns the side on which new images enter.
    void setVelocity(double velocity);
    /// Builds and places the image of that position, from 1, on top; answers whether it lies off the screen.
    bool infoToImage(std::size_t position);

    [[nodiscard]] engine::Vec2 sense() const { return sense_; }
    [[nodiscard]] double velocity() const { return velocity_; }
    /// -1 while new images attach on the right of (below) their neighbours, else 1.
    [[nodiscard]] int sideSign() const { return sign_; }
    /// The number of positions in the working cycle.
    [[nodiscard]] std::size_t cycleLength() const { return list_.size(); }
    /// The live image of a position, from 1; null for none.
    [[nodiscard]] engine::NodePtr imageAt(std::size_t position) const;

    QZMovingBackground(engine::Display& display, QZStyle& style, engine::Random& random,
                       const ScreenDimensions& screen, MovingBackgroundParams params);

private:
    struct Live {
        engine::NodePtr node;
        double offsetX = 0;
        double offsetY = 0;
    };

    void initialize();
    [[nodiscard]] bool horizontal() const { return sense_.x != 0; }
    [[nodiscard]] Live build(std::size_t position);
    [[nodiscard]] bool isOutOfScreen(const Live& image) const;
    /// Out of the screen on the side that it is travelling towards, waiting to come in.
    [[nodiscard]] bool isAhead(const Live& image) const;
    [[nodiscard]] bool hasRoomBeside(const Live& neighbour) const;
    [[nodiscard]] double offset(const BackgroundOffset& value);

    QZStyle& style_;
    engine::Random& random_;
    const ScreenDimensions& screen_;
    std::vector<MovingBackgroundImage> images_;
    std::vector<std::size_t> list_;  // by position from 1, less one: the image description
    std::vector<std::optional<Live>> live_;
    engine::Vec2 sense_;
    double velocity_;
    int sign_ = 1;
};

}  // namespace qz
