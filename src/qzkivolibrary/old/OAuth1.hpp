#pragma once

#include "engine/net/Http.hpp"

#include <string>
#include <utility>
#include <vector>

namespace qz::old {

using FormPairs = std::vector<std::pair<std::string, std::string>>;

struct OAuthKeys {
    std::string consumerKey;
    std::string consumerSecret;
    std::string token{};
    std::string tokenSecret{};
};

/// What varies between two signings of the same request.
struct OAuthStamp {
    std::string nonce;
    long long timestamp = 0;
};

/// The HMAC-SHA1 signature, in base64, of the request with all its parameters, the OAuth ones included.
[[nodiscard]] std::string oauthSignature(std::string_view method, std::string_view url,
                                         const FormPairs& parameters, std::string_view consumerSecret,
                                         std::string_view tokenSecret);

/// A request signed with OAuth 1.0a: `parameters` go in a form body for POST and in the query for GET;
/// `oauthExtras` (oauth_callback, oauth_verifier) join the Authorization header.
[[nodiscard]] engine::HttpRequest signedRequest(engine::HttpMethod method, const std::string& url,
                                                const FormPairs& parameters, const FormPairs& oauthExtras,
                                                const OAuthKeys& keys, const OAuthStamp& stamp);

/// Splits "a=1&b=2" into its pairs as they stand, without decoding.
[[nodiscard]] FormPairs splitPairs(std::string_view text);

}  // namespace qz::old
