#pragma once

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "qzkivolibrary/QZLibrary.hpp"
#include "support/LibraryFixture.hpp"
#include "support/ScriptedSocialPlugin.hpp"

namespace qz::test {

/// A library whose social client talks to a plugin that the test answers.
struct SocialFixture : LibraryFixture {
    SocialFixture() { plugins.add<SocialPlugin>(plugin); }

    QZFB& fb() { return library().fb; }

    /// The signals of the line, as "began 3" and "finished 1".
    std::vector<std::string>& watchLine() {
        subscriptions.push_back(
            bus().registerListener(kQZFBRequestBegan, [this](const SocialRequest& request) {
                lineSignals.push_back("began " + std::to_string(static_cast<int>(request.type)));
            }));
        subscriptions.push_back(bus().registerListener(
            kQZFBRequestFinished, [this](const SocialRequest& request, const SocialEvent&) {
                lineSignals.push_back("finished " + std::to_string(static_cast<int>(request.type)));
            }));
        return lineSignals;
    }

    void logIn(std::vector<std::string> granted = {"public_profile"}) {
        plugin->granted = std::move(granted);
        fb().login();
        plugin->answerSession(SessionPhase::Login);
    }

    std::shared_ptr<ScriptedSocialPlugin> plugin = std::make_shared<ScriptedSocialPlugin>();
    std::vector<std::string> lineSignals;
    std::vector<Subscription> subscriptions;
};

/// A graph request to the path, which records its final event.
inline SocialRequestPtr graphTo(std::string path, std::vector<SocialEvent>* finals) {
    return std::make_shared<SocialRequest>(SocialRequest{
        .type = RequestType::Graph,
        .callback = [finals](const SocialEvent& event) { finals->push_back(event); },
        .path = std::move(path),
    });
}

}  // namespace qz::test
