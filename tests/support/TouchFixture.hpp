#pragma once

#include <gmock/gmock.h>

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/display/Shapes.hpp"
#include "support/TestArtFixture.hpp"

namespace qz::test {

/// A library under a finger, with a log for what the finger causes.
class TouchFixture : public TestArtFixture {
public:
    using Log = std::vector<std::string>;

    const UiContext& ui() { return library().ui; }

    void press(engine::Vec2 point, engine::TouchId id = 0);
    void moveTo(engine::Vec2 point, engine::TouchId id = 0);
    void lift(engine::Vec2 point, engine::TouchId id = 0);
    void tap(engine::Vec2 point);
    /// A whole drag, in ten moves a frame apart.
    void drag(engine::Vec2 from, engine::Vec2 to);
    /// Answers whether the release was handled.
    bool pressKey(std::string_view name = engine::kBackKey);

    /// A callback that adds `entry` to the log.
    auto note(std::string entry) {
        return [this, entry = std::move(entry)] { log.push_back(entry); };
    }
    Log takeLog() { return std::exchange(log, {}); }
    /// Covers the screen behind everything, and logs "backdrop" for each touch that begins on it.
    void addBackdrop();
    /// In no group yet.
    std::shared_ptr<engine::Rect> newRect(double width, double height);

    Log log;
};

inline auto throwsMessage(const std::string& message) {
    return testing::ThrowsMessage<std::exception>(testing::StrEq(message));
}

}  // namespace qz::test
