#pragma once

#include <optional>
#include <string>

#include "engine/display/Group.hpp"
#include "engine/native/UrlOpener.hpp"
#include "engine/time/Timers.hpp"

namespace engine {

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
    WebView(Display& display, Timers& timers, const UrlOpener& urls, Size size);

    /// Acts on a later frame: asks `onUrlRequest`, opens the page, and tells `onUrlRequest` if that failed.
    void request(std::string url);

    /// When there are listeners, the page is opened only if one of them answers true.
    Event<bool(const UrlRequest&)> onUrlRequest;

private:
    void open(const std::string& url);

    Timers& timers_;
    const UrlOpener& urls_;
    NodePtr notice_;
    Timer opening_;
};

}  // namespace engine
