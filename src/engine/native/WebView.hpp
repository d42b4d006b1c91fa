#pragma once

#include <optional>
#include <string>

#include "engine/display/Group.hpp"
#include "engine/time/Timers.hpp"

namespace engine {

class Engine;

struct UrlRequest {
    /// What `errorCode` holds when the page could not be handed to a browser.
    static constexpr int kCannotOpen = -1;

    std::string url;
    /// Present when loading failed.
    std::optional<int> errorCode{};
};

/// Stands in for a web view, since there is no browser engine: it hands its page to the system's browser and
/// says so in its frame, or else reports a load error. It is centred on its position and takes its touches.
class WebView final : public Group {
public:
    WebView(Engine& engine, Size size);

    /// Acts on a later frame: asks `onUrlRequest`, opens the page, and tells `onUrlRequest` if that failed.
    void request(std::string url);

    /// When there are listeners, the page is opened only if one of them answers true.
    Event<bool(const UrlRequest&)> onUrlRequest;

private:
    void open(const std::string& url);

    Engine& engine_;
    NodePtr notice_;
    Timer opening_;
};

}  // namespace engine
