#include "qzkivolibrary/storage/QZRemoteJson.hpp"

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <utility>

#include "engine/net/Http.hpp"
#include "qzkivolibrary/core/Assert.hpp"
#include "qzkivolibrary/storage/TableStore.hpp"

namespace qz {
namespace {

constexpr std::string_view kAlphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

std::string base64(std::string_view text) {
    std::string encoded;
    for (std::size_t at = 0; at < text.size(); at += 3) {
        const std::size_t count = std::min<std::size_t>(3, text.size() - at);
        std::uint32_t bits = 0;
        for (std::size_t byte = 0; byte < 3; ++byte) {
            bits <<= 8U;
            if (byte < count) bits |= static_cast<unsigned char>(text[at + byte]);
        }
        for (std::size_t digit = 0; digit < 4; ++digit) {
            encoded += digit <= count ? kAlphabet[(bits >> (18 - 6 * digit)) & 0x3FU] : '=';
        }
    }
    return encoded;
}

}  // namespace

std::string QZRemoteJson::cacheName(std::string_view url) {
    std::string name = "QZRemoteJson-";
    for (const char digit : base64(url)) {
        if (digit == '/') {
            name += "%2F";
        } else {
            name += digit;
        }
    }
    return name + ".json";
}

engine::Handle QZRemoteJson::download(RemoteJsonParams params) {
    check(!params.url.empty(), "QZRemoteJson :: Error :: URL is missing.");
    const Location cache{cacheName(params.url), params.baseDirectory};
    const std::string url = params.url;
    return http_.request({.url = url},
                         [this, cache, params = std::move(params)](const engine::HttpResponse& response) {
                             std::optional<Json> document;
                             if (response.succeeded() && !response.body.empty()) {
                                 document = tryDecodeJson(response.body);
                                 if (document && params.check) {
                                     try {
                                         params.check(*document);
                                     } catch (const JsonError&) {
                                         document.reset();
                                     }
                                 }
                             }
                             if (document) {
                                 store_.write(*document, cache);
                             } else {
                                 document = store_.read(cache);
                             }
                             if (document) {
                                 if (params.callbacks.success) params.callbacks.success(*document);
                             } else if (params.callbacks.error) {
                                 params.callbacks.error();
                             }
                         });
}

}  // namespace qz
