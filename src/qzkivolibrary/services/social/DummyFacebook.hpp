#pragma once

#include "engine/base/Handle.hpp"
#include "qzkivolibrary/services/social/SocialPlugin.hpp"

#include <map>
#include <memory>
#include <optional>

namespace engine {
class Engine;
}

namespace qz {

struct CoreContext;
class QZSettingsFile;

/// The development social plugin of the simulator build: three fake users, their friends, and alerts in place
/// of the network's screens. Each answer comes 100 to 150 ms after the call, or after the alert's button.
class DummyFacebook final : public SocialPlugin {
public:
    static constexpr std::string_view kCurrentUserKey = "kDummyQZFBCurrentUser";

    DummyFacebook(engine::Engine& engine, QZSettingsFile& settings);
    DummyFacebook(const DummyFacebook&) = delete;
    DummyFacebook& operator=(const DummyFacebook&) = delete;
    ~DummyFacebook() override;

    void login(SocialCall call, std::string_view appId, const std::vector<std::string>& permissions) override;
    void logout(SocialCall call) override;
    void request(SocialCall call, std::string_view path, std::string_view method,
                 const SocialParams& params) override;
    void showDialog(SocialCall call, std::string_view action, const SocialParams& params) override;
    [[nodiscard]] std::optional<SocialAccessToken> accessToken() const override;
    void setListener(Listener listener) override { listener_ = std::move(listener); }
    /// The development plugin has nobody to tell.
    void publishInstall() override {}

    /// The record of the user logged in, or null.
    [[nodiscard]] std::shared_ptr<const Json> rawCurrentUserInfo() const;

private:
    void answer(SocialEvent event);
    void logInAs(int user, SocialCall call);

    engine::Engine& engine_;
    QZSettingsFile& settings_;
    Listener listener_;
    std::optional<int> user_;  // 1 to 3 while a token exists
    std::map<int, engine::Handle> pending_;
    int nextPending_ = 0;
    engine::Handle alert_;
};

/// The plugin that the social client uses: the development one in the simulator, else the platform's, if
/// the build has one.
[[nodiscard]] std::shared_ptr<SocialPlugin> chooseSocialPlugin(const CoreContext& core,
                                                               QZSettingsFile& settings);

}  // namespace qz
