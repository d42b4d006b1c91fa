#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace playtest {

/// What can be seen of the game at one moment. Coordinates are content units.
///
/// The names are those of the `state` command's answer. A new field is declared here, filled in Observe.cpp
/// and listed in StateJson.cpp.
struct State {
    struct Screen {
        double left = 0;
        double top = 0;
        double right = 0;
        double bottom = 0;
    };
    struct Text {
        std::string text;
        double x = 0;  ///< of its centre
        double y = 0;
        double width = 0;
        double height = 0;
    };
    struct Button {
        std::string name;  ///< its label, else the name of its first frame
        double x = 0;
        double y = 0;
    };
    struct Building {
        std::string id;  ///< "central" for the castle
        int uniqueId = 0;
        std::string state;
        int row = 0;
        int col = 0;
        bool selected = false;
        double x = 0;  ///< inside its hit shape; may be off screen
        double y = 0;
    };
    struct Alert {
        std::string title;
        std::string message;
    };
    struct Notification {
        double time = 0;
        std::string alert;
    };
    struct Point {
        double x = 0;
        double y = 0;
    };
    struct Tutorial {
        std::optional<Point> target;  ///< what it waits to have tapped
    };

    /// The first button of that name, or null.
    [[nodiscard]] const Button* button(std::string_view name) const;
    /// Whether a visible text contains `fragment`.
    [[nodiscard]] bool shows(std::string_view fragment) const;

    double time = 0;  ///< the wall clock
    Screen screen;
    std::map<std::string, double> credits;
    int level = 1;
    double experience = 0;
    std::vector<std::string> screens;  ///< the module paths of those that are started, bottom to top
    std::vector<Text> texts;
    std::vector<Button> buttons;  ///< those that a tap would reach now
    std::vector<Building> buildings;
    std::optional<Alert> alert;
    std::vector<Notification> notifications;
    std::optional<Tutorial> tutorial;  ///< while one runs
    std::vector<std::string> errors;   ///< every error event and unhandled error so far
};

}  // namespace playtest
