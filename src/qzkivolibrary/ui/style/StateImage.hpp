#pragma once

#include <algorithm>
#include <cstddef>
#include <utility>
#include <vector>

#include "engine/display/Image.hpp"
#include "qzkivolibrary/core/Assert.hpp"

namespace qz {

/// An image that shows the frame of its current state.
template <class State>
class StateImage final : public engine::Image {
public:
    using Frames = std::vector<std::pair<State, std::size_t>>;

    /// Starts in the first state, of which there must be one.
    StateImage(engine::Display& display, engine::ImageSheetPtr sheet, Frames frames)
        : Image(display, std::move(sheet), frames.at(0).second),
          frames_(std::move(frames)),
          state_(frames_[0].first) {}

    [[nodiscard]] const State& imageState() const { return state_; }

    /// Throws for a state that has no frame.
    void setImageState(const State& state) {
        const auto found = std::ranges::find(frames_, state, &Frames::value_type::first);
        check(found != frames_.end(), "ERROR : QZStyle : setImageState - the image has no such state");
        showFrame(sheet(), found->second);
        state_ = state;
    }

private:
    Frames frames_;
    State state_;
};

}  // namespace qz
