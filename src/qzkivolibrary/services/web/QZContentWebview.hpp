#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/display/Group.hpp"
#include "engine/render/Fonts.hpp"
#include "qzkivolibrary/core/GameObject.hpp"
#include "qzkivolibrary/ui/style/TextStyles.hpp"

namespace engine {
struct UrlRequest;
}

namespace qz {

class QZContentWebview;
struct UiContext;

struct WebviewConfig {
    std::string link{};
    std::string title{};
    TextStyle titleStyle{std::string(engine::Fonts::kDefault), 20, engine::kWhite};
    /// Answers whether an address may load; all may when it is empty. Load errors never reach it.
    std::function<bool(QZContentWebview&, const engine::UrlRequest&)> urlRequestListener{};
    /// Runs last when the screen stops.
    Callback<QZContentWebview&> onClose{};
};

/// A web page over the whole screen, under a title and a close button. It lies on no stack: its creator
/// starts it, and removes it in `onClose`. The back key and a load error close it too.
class QZContentWebview final : public engine::Group, public GameObject {
public:
    /// The error code of a request that was cancelled, which is no failure.
    static constexpr int kCancelled = -999;

    QZContentWebview(const UiContext& ui, WebviewConfig config);

    /// What the web view asks before each load, and tells of each failure.
    bool urlRequest(const engine::UrlRequest& request);
    void finish() { gameObject_stop(); }
    /// For closing it from inside a request, while the web view is still at work.
    void finishSoon();

private:
    void onStart() override;
    void onStop() override;
    void addHeader();

    const UiContext& ui_;
    WebviewConfig config_;
    engine::NodePtr page_;
    engine::Handle backKey_;
};

}  // namespace qz
