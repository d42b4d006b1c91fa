#pragma once

#include <memory>
#include <string>

#include "qzkivolibrary/ui/scenes/SceneManager.hpp"

namespace qz {

class QZAds;
struct UiContext;

/// An overlay that dims the scene beneath it and shows a full web-view ad, until its close button is
/// released. The parameters of `showOverlay` may give the ad's address as a `std::string`.
class QZAdsOverlay final : public Scene {
public:
    static constexpr auto kSceneName = "QZAdsOverlay";

    QZAdsOverlay(const UiContext& ui, QZAds& ads, SceneManager& scenes)
        : ui_(ui), ads_(ads), scenes_(scenes) {}

    /// So that `showOverlay(kSceneName)` opens it.
    static void define(const UiContext& ui, QZAds& ads, SceneManager& scenes);

    /// Hides the ad, then the overlay.
    void close();

private:
    void onCreate(const SceneEvent& event) override;
    void onEnter(const SceneEvent& event) override;

    const UiContext& ui_;
    QZAds& ads_;
    SceneManager& scenes_;
};

}  // namespace qz
