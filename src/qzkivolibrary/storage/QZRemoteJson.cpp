/*
 * Downloads a JSON document and, in a single response handler, either stores it as the cached copy
 * or falls back to the copy stored earlier. Both routes fill the same `document`, whose presence
 * alone then decides which callback runs. The cache is chosen by URL and base directory together.
 */
#include "qzkivolibrary/storage/QZRemoteJson.hpp"

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <utility>

#include "engine/net/Digests.hpp"
#include "engine/net/Http.hpp"
#include "qzkivolibrary/core/Assert.hpp"
#include "qzkivolibrary/storage/TableStore.hpp"

namespace qz {
std::string QZRemoteJson::cacheName(std::string_view url) {
    std::string name = "QZRemoteJson-";
    for (const char digit : engine::base64(url)) {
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
    // Copied first, because the same call below moves `params` into the handler, and the order in
    // which its arguments are evaluated is not fixed.
    const std::string url = params.url;
    return http_.request({.url = url},
                         [this, cache, params = std::move(params)](const engine::HttpResponse& response) {
                             std::optional<Json> document;
                             if (response.succeeded() && !response.body.empty()) {
                                 document = tryDecodeJson(response.body);
                                 // Only a `JsonError` from the check turns into a fallback;
                                 // another exception leaves the handler.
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
