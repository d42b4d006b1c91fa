/*
 * Runs an OAuth 1.0a web login and sends signed API calls. A login fetches a request token, opens
 * the service's page in the popup, watches each address the page is about to load, and at the
 * callback address trades the request token for an access token. The login's callbacks are copied
 * from step to step, and a step that ends the login calls one of them. Each request goes through
 * `post`, which keeps its handle in `calls_` until the answer arrives.
 */
#include "qzkivolibrary/old/TwitterV1.hpp"

#include "engine/Engine.hpp"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <utility>

namespace qz::old::v1 {
namespace {

// The scheme and host are in lower case, the path is at least "/", and the query lacks its "?".
struct AddressParts {
    std::string scheme;
    std::string host;
    std::string path;
    std::string query;
};

std::optional<AddressParts> parseAddress(std::string_view url) {
    const auto scheme = url.find("://");
    if (scheme == std::string_view::npos || scheme == 0) return std::nullopt;
    AddressParts parts{.scheme = std::string(url.substr(0, scheme))};
    url.remove_prefix(scheme + 3);
    // The fragment goes first, so that a "?" inside it is not taken for the start of the query.
    url = url.substr(0, url.find('#'));
    const auto query = url.find('?');
    if (query != std::string_view::npos) {
        parts.query = std::string(url.substr(query + 1));
        url = url.substr(0, query);
    }
    const auto slash = url.find('/');
    parts.host = std::string(url.substr(0, slash));
    parts.path = slash == std::string_view::npos ? "/" : std::string(url.substr(slash));
    std::ranges::transform(parts.scheme, parts.scheme.begin(),
                           [](unsigned char c) { return std::tolower(c); });
    std::ranges::transform(parts.host, parts.host.begin(), [](unsigned char c) { return std::tolower(c); });
    return parts;
}

// Reads up to the next "&" or the end of the text, and decodes nothing. The name must include its
// "=": in "oauth_token_secret=cd&oauth_token=ab", "oauth_token=" then passes over the secret and
// finds "ab".
std::string valueAfter(std::string_view text, std::string_view name) {
    const auto at = text.find(name);
    if (at == std::string_view::npos) return {};
    const auto start = at + name.size();
    return std::string(text.substr(start, text.find('&', start) - start));
}

// Takes the first pair of that name. An absent name and an empty value both give an empty string.
std::string pairValue(const FormPairs& pairs, std::string_view name) {
    const auto found = std::ranges::find(pairs, name, &std::pair<std::string, std::string>::first);
    return found == pairs.end() ? std::string{} : found->second;
}

std::string contentOrNil(const engine::HttpResponse& response) {
    return response.body.empty() ? "nil" : response.body;
}

}  // namespace

bool sameAddressPrefix(std::string_view url, std::string_view base) {
    const auto address = parseAddress(url);
    const auto prefix = parseAddress(base);
    return address && prefix && address->scheme == prefix->scheme && address->host == prefix->host &&
           address->path.starts_with(prefix->path);
}

TwitterClient::TwitterClient(engine::Engine& engine, std::string apiBase, std::shared_ptr<WebPopup> popup)
    : engine_(engine), apiBase_(std::move(apiBase)), popup_(std::move(popup)) {}

// The popup's listener holds `this`, so it must not outlive the client.
TwitterClient::~TwitterClient() {
    if (popup_) popup_->close();
}

// Made anew for each request, since OAuth 1.0a wants a nonce that is not used again with the same
// timestamp. The nonce is 32 hexadecimal digits.
OAuthStamp TwitterClient::stamp() {
    std::string nonce;
    for (int digit = 0; digit < 32; ++digit) nonce += "0123456789abcdef"[engine_.random.integer(0, 15)];
    return {.nonce = std::move(nonce), .timestamp = std::llround(engine_.clock.wallTime())};
}

void TwitterClient::post(engine::HttpRequest request, std::function<void(const engine::HttpResponse&)> done) {
    // The number is taken before the request is made, so that the answer can find and drop its own
    // handle.
    const int id = nextCall_++;
    calls_[id] = engine_.http.request(
        std::move(request), [this, id, done = std::move(done)](const engine::HttpResponse& response) {
            // Dropping the handle may destroy this very closure and its captures. The local copy
            // survives that, and nothing captured is touched after the erase.
            const auto keep = done;
            calls_.erase(id);
            keep(response);
        });
}

void TwitterClient::login(const TwitterKeys& keys, const LoginCallbacks& callbacks) {
    if (keys.key.empty() || keys.secret.empty()) {
        if (callbacks.onError) callbacks.onError("Missing API keys");
        return;
    }
    engine_.activityIndicator.setVisible(true);
    const OAuthKeys consumer{.consumerKey = keys.key, .consumerSecret = keys.secret};
    post(signedRequest(engine::HttpMethod::Post, apiBase_ + "oauth/request_token", {},
                       {{"oauth_callback", keys.webURL}}, consumer, stamp()),
         [this, keys, callbacks](const engine::HttpResponse& response) {
             // Hidden before any of the returns below, so that no outcome leaves the indicator on.
             engine_.activityIndicator.setVisible(false);
             if (!response.succeeded()) {
                 if (callbacks.onError) {
                     callbacks.onError(
                         fmt::format("Network error getting Request Token. Status: {}, Content: {}",
                                     response.status, contentOrNil(response)));
                 }
                 return;
             }
             const std::string token = valueAfter(response.body, "oauth_token=");
             const std::string secret = valueAfter(response.body, "oauth_token_secret=");
             // Later steps rely on a token that is not empty: the check of the callback address
             // compares against it.
             if (token.empty()) {
                 if (callbacks.onError)
                     callbacks.onError("Missing request token in oAuth request. Got: " + response.body);
                 return;
             }
             if (!popup_) {
                 if (callbacks.onCancel) callbacks.onCancel();
                 return;
             }
             popup_->open(apiBase_ + "oauth/authenticate?oauth_token=" + token,
                          [this, keys, token, secret, callbacks](const std::string& url) {
                              // False stops the page from loading: the callback address serves
                              // only as a signal, and a page outside the OAuth ones ends the
                              // login. True lets the player move between the service's own login
                              // pages.
                              if (sameAddressPrefix(url, keys.webURL) || !isOnOAuthPages(url)) {
                                  onPopupAddress(keys, token, secret, url, callbacks);
                                  return false;
                              }
                              return true;
                          });
         });
}

// `apiBase_` ends in "/", so the prefix covers "oauth/authenticate" and the other pages below it.
bool TwitterClient::isOnOAuthPages(const std::string& url) const {
    return !apiBase_.empty() && sameAddressPrefix(url, apiBase_ + "oauth");
}

// The login ends where the service sends the player back. Only our own callback address, carrying the
// token that this login asked for, counts; any other page cancels.
void TwitterClient::onPopupAddress(const TwitterKeys& keys, const std::string& requestToken,
                                   std::string requestSecret, const std::string& url,
                                   const LoginCallbacks& callbacks) {
    // Not null here, because only an open popup has a listener to call this.
    popup_->close();
    const auto parts = parseAddress(url);
    const FormPairs query = parts ? splitPairs(parts->query) : FormPairs{};
    // An address without a token yields an empty string, which never equals the request token, so
    // it cancels too.
    if (!sameAddressPrefix(url, keys.webURL) || pairValue(query, "oauth_token") != requestToken) {
        if (callbacks.onCancel) callbacks.onCancel();
        return;
    }
    // The request token and its secret sign only this exchange; later calls are signed with the
    // access token that it returns.
    const OAuthKeys signing{.consumerKey = keys.key,
                            .consumerSecret = keys.secret,
                            .token = requestToken,
                            .tokenSecret = std::move(requestSecret)};
    post(
        signedRequest(engine::HttpMethod::Post, apiBase_ + "oauth/access_token", {},
                      {{"oauth_verifier", pairValue(query, "oauth_verifier")}}, signing, stamp()),
        [callbacks](const engine::HttpResponse& response) {
            if (!response.succeeded()) {
                if (callbacks.onError) {
                    callbacks.onError(
                        fmt::format("Network error getting Access Token. Status: {}, Content: {}",
                                    response.status, contentOrNil(response)));
                }
                return;
            }
            const FormPairs answer = splitPairs(response.body);
            // Both are needed, as a token without its secret cannot sign a call.
            if (pairValue(answer, "oauth_token").empty() || pairValue(answer, "oauth_token_secret").empty()) {
                if (callbacks.onError) {
                    callbacks.onError("Request -> Access Token conversion response in unexpect format: " +
                                      response.body);
                }
                return;
            }
            // Hands over every pair of the answer, so the caller can also read fields that are not
            // checked here.
            if (callbacks.onSuccess) callbacks.onSuccess(answer);
        });
}

void TwitterClient::sendRequest(Call call) {
    const OAuthKeys keys{.consumerKey = call.key,
                         .consumerSecret = call.secret,
                         .token = call.accessToken,
                         .tokenSecret = call.accessTokenSecret};
    // Only the exact text "POST" posts; any other method, "post" included, is sent as a GET.
    const auto method = call.method == "POST" ? engine::HttpMethod::Post : engine::HttpMethod::Get;
    post(signedRequest(method, apiBase_ + "1.1/" + call.path, call.values, {}, keys, stamp()),
         [callback = std::move(call.callback)](const engine::HttpResponse& response) {
             if (!callback) return;
             const auto decoded = tryDecodeJson(response.body);
             // Success needs both a good status and a body that decodes. A good status with a
             // broken body counts as failed, with that body as the raw text.
             if (response.succeeded() && decoded) {
                 callback(*decoded, false, "");
             } else {
                 // The decoded body is passed on even for a failure, so that the caller can look
                 // for error codes in it. A body that does not decode becomes an empty object.
                 callback(decoded.value_or(Json::object()), true,
                          response.isError() ? response.error : response.body);
             }
         });
}

}  // namespace qz::old::v1
