/*
 * Builds HTTP requests signed with OAuth 1.0a and splits form-encoded text into pairs.
 * signedRequest gathers the protocol fields, has oauthSignature sign them together with the
 * request's parameters, then writes the fields to the Authorization header and the parameters to
 * the body or query.
 */
#include "qzkivolibrary/old/OAuth1.hpp"

#include "engine/net/Digests.hpp"
#include "qzkivolibrary/core/Url.hpp"

#include <fmt/format.h>

#include <algorithm>

namespace qz::old {

std::string oauthSignature(std::string_view method, std::string_view url, const FormPairs& parameters,
                           std::string_view consumerSecret, std::string_view tokenSecret) {
    FormPairs encoded;
    // Escaping comes before sorting because the order must be that of the escaped text. Equal
    // names are ordered by value, so b=2, a=2, a=1 becomes a=1&a=2&b=2.
    for (const auto& [name, value] : parameters) encoded.emplace_back(urlEscape(name), urlEscape(value));
    std::ranges::sort(encoded);
    std::string normalized;
    for (const auto& [name, value] : encoded) {
        if (!normalized.empty()) normalized += '&';
        normalized += name + "=" + value;
    }
    const std::string base = fmt::format("{}&{}&{}", method, urlEscape(url), urlEscape(normalized));
    // The "&" stays even when there is no token secret yet, so the key then ends in it.
    const std::string key = urlEscape(consumerSecret) + "&" + urlEscape(tokenSecret);
    return engine::base64(engine::hmacSha1(key, base));
}

engine::HttpRequest signedRequest(engine::HttpMethod method, const std::string& url,
                                  const FormPairs& parameters, const FormPairs& oauthExtras,
                                  const OAuthKeys& keys, const OAuthStamp& stamp) {
    FormPairs oauth{{"oauth_consumer_key", keys.consumerKey},
                    {"oauth_nonce", stamp.nonce},
                    {"oauth_signature_method", "HMAC-SHA1"},
                    {"oauth_timestamp", std::to_string(stamp.timestamp)},
                    {"oauth_version", "1.0"}};
    if (!keys.token.empty()) oauth.emplace_back("oauth_token", keys.token);
    oauth.insert(oauth.end(), oauthExtras.begin(), oauthExtras.end());
    // This copy is what gets signed. It is taken before oauth_signature is added, since a
    // signature can't cover itself, and the request's parameters join it without entering the
    // header.
    FormPairs all = oauth;
    all.insert(all.end(), parameters.begin(), parameters.end());
    const std::string methodName = method == engine::HttpMethod::Post ? "POST" : "GET";
    oauth.emplace_back("oauth_signature",
                       oauthSignature(methodName, url, all, keys.consumerSecret, keys.tokenSecret));

    std::string header = "OAuth ";
    for (std::size_t index = 0; index < oauth.size(); ++index) {
        if (index > 0) header += ", ";
        header += fmt::format("{}=\"{}\"", urlEscape(oauth[index].first), urlEscape(oauth[index].second));
    }
    std::string form;
    for (const auto& [name, value] : parameters) {
        if (!form.empty()) form += '&';
        form += urlEscape(name) + "=" + urlEscape(value);
    }
    engine::HttpRequest request{.url = url, .method = method, .headers = {{"Authorization", header}}};
    if (method == engine::HttpMethod::Post) {
        request.headers.emplace_back("Content-Type", "application/x-www-form-urlencoded");
        request.body = form;
    } else if (!form.empty()) {
        // The query is added after signing, so the signature covers the bare address; `url` should
        // therefore arrive without a query of its own.
        request.url += "?" + form;
    }
    return request;
}

FormPairs splitPairs(std::string_view text) {
    FormPairs pairs;
    while (text.find('=') != std::string_view::npos) {
        const auto equals = text.find('=');
        const auto amp = text.find('&', equals);
        // For "a=1&b=2" the first pass finds equals at 1 and amp at 3, stores a and 1, and drops
        // four characters; the second finds no "&" and takes the rest. A value keeps any further
        // "=", and a tail without "=" is dropped.
        pairs.emplace_back(
            std::string(text.substr(0, equals)),
            std::string(text.substr(equals + 1, amp == std::string_view::npos ? amp : amp - equals - 1)));
        if (amp == std::string_view::npos) break;
        text.remove_prefix(amp + 1);
    }
    return pairs;
}

}  // namespace qz::old
