#pragma once

#include "engine/base/Handle.hpp"
#include "qzkivolibrary/core/Json.hpp"
#include "qzkivolibrary/old/OAuth1.hpp"

#include <functional>
#include <map>
#include <memory>
#include <string>

namespace engine {
class Engine;
}

namespace qz::old {

/// A web page over the game, whose listener is asked for each address that it is about to load whether it
/// goes on. The desktop has none.
class WebPopup {
public:
    using ShouldLoad = std::function<bool(const std::string& url)>;

    virtual ~WebPopup() = default;
    virtual void open(const std::string& url, ShouldLoad shouldLoad) = 0;
    virtual void close() = 0;
};

namespace v1 {

struct TwitterKeys {
    std::string key{};
    std::string secret{};
    /// Where the web login ends; it is never loaded.
    std::string webURL{};
};

/// The microblog service's API over OAuth 1.0a: a web login that yields the user's access token, and signed
/// calls. `apiBase` ends in "/"; empty contacts nothing.
class TwitterClient {
public:
    struct LoginCallbacks {
        std::function<void(const FormPairs& accessToken)> onSuccess{};
        std::function<void(const std::string& message)> onError{};
        std::function<void()> onCancel{};
    };

    /// Gets the decoded answer, whether the call failed, and the answer's text when it did.
    using Answer = std::function<void(const Json& answer, bool failed, const std::string& raw)>;

    struct Call {
        std::string key{};
        std::string secret{};
        std::string accessToken{};
        std::string accessTokenSecret{};
        std::string path{};  ///< under "1.1/"
        std::string method = "GET";
        FormPairs values{};
        Answer callback{};
    };

    /// `popup` may be null: then a web login cannot show its page, and is cancelled.
    TwitterClient(engine::Engine& engine, std::string apiBase, std::shared_ptr<WebPopup> popup);
    TwitterClient(const TwitterClient&) = delete;
    TwitterClient& operator=(const TwitterClient&) = delete;
    ~TwitterClient();

    void login(const TwitterKeys& keys, const LoginCallbacks& callbacks);
    void sendRequest(Call call);

private:
    void post(engine::HttpRequest request, std::function<void(const engine::HttpResponse&)> done);
    [[nodiscard]] OAuthStamp stamp();
    // By value: closing the popup ends the listener that calls this.
    void onPopupAddress(const TwitterKeys& keys, const std::string& requestToken, std::string requestSecret,
                        const std::string& url, const LoginCallbacks& callbacks);
    [[nodiscard]] bool isOnOAuthPages(const std::string& url) const;

    engine::Engine& engine_;
    std::string apiBase_;
    std::shared_ptr<WebPopup> popup_;
    std::map<int, engine::Handle> calls_;
    int nextCall_ = 0;
};

/// Whether `url` has the scheme and host of `base` and a path that begins with its path.
[[nodiscard]] bool sameAddressPrefix(std::string_view url, std::string_view base);

}  // namespace v1
}  // namespace qz::old
