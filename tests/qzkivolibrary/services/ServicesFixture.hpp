#pragma once

#include <fmt/format.h>

#include <algorithm>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "qzkivolibrary/services/contents/OwnStack.hpp"
#include "qzkivolibrary/ui/screens/Inspection.hpp"
#include "qzkivolibrary/ui/screens/QZContentStack.hpp"
#include "support/Motion.hpp"
#include "support/TouchFixture.hpp"

namespace qz::test {

/// A build with a store page, whose player reads labels and taps them. What opens outside is logged.
class ServicesFixture : public TouchFixture {
public:
    static constexpr const char* kStorePage = "https://store.example/game";
    ServicesFixture() {
        setVersionCode(40);
        config.storeRedirector.storePage = kStorePage;
        config.rating.texts = {"Title", "Please rate us.", "Rate", "Not now", "Never"};
    }

    void setVersionCode(int code) {
        writeResource(
            "QZBuildSettings.json",
            fmt::format(R"({{"appName": "Fudge", "bundleId": "com.x y", "versionCode": {}}})", code));
    }

    /// Until the next restart.
    void installBrowser() {
        engine().urls.setHandler([this](const std::string& url) {
            log.push_back(url);
            return true;
        });
    }

    QZContentStack& stack() { return ownStack(ui(), stack_); }

    std::vector<std::string> labels() {
        std::vector<std::string> found;
        for (const auto& button : findButtons(ui())) found.push_back(button.label);
        return found;
    }

    /// Taps the button of an alert or a screen, and waits for what follows.
    void choose(std::string_view label) {
        const auto alertButtons = engine().alerts.buttons();
        const auto buttons = findButtons(ui());
        if (const auto inAlert = std::ranges::find(alertButtons, label, &engine::Alerts::Button::label);
            inAlert != alertButtons.end()) {
            tap(inAlert->center);
        } else {
            const auto button = std::ranges::find(buttons, label, &ReachableButton::label);
            ASSERT_NE(button, buttons.end()) << "no button " << label;
            tap(button->point);
        }
        settle();
    }
    /// Runs frames until no dialog comes or goes and no wheel turns, and throws when one still does after
    /// `limitMs`. What a tap sets going has begun by the next frame, as an alert's answer comes then.
    void settle(double limitMs = 3000) {
        step();
        for (double waited = 0; inMotion(engine().display.stage()); waited += 1000.0 / 60) {
            if (waited > limitMs)
                throw std::runtime_error(fmt::format("the dialogs still moved after {} ms", limitMs));
            step();
        }
    }

    bool shows(std::string_view text) { return holdsText(engine().display.stage(), text); }

private:
    static bool holdsText(const engine::Node& node, std::string_view text) {
        if (node.isText()) return node.isShowing() && node.asText()->text() == text;
        const engine::Group* group = node.asGroup();
        return group && std::ranges::any_of(group->children(),
                                            [&](const auto& child) { return holdsText(*child, text); });
    }

    std::weak_ptr<QZContentStack> stack_;
};

}  // namespace qz::test
