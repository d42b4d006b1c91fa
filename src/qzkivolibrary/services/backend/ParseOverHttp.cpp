/*
 * Speaks to a Parse-style backend over HTTP, with JSON in both directions. Objects, the
 * installation, queries and function calls all go through one shared client, which holds the
 * address, the credentials and the pending requests and sorts answers into success or failure.
 * ParseOverHttp owns that client while the things it hands out refer to it weakly, so an object or
 * query that outlives it does nothing when used, and calls no callback. initialize has to come
 * first, because requests carry the credentials it stores.
 */
#include "qzkivolibrary/services/backend/ParseOverHttp.hpp"

#include <fmt/format.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <utility>
#include <vector>

#include "engine/net/Http.hpp"
#include "qzkivolibrary/core/Url.hpp"

namespace qz {

struct ParseOverHttp::Client {
    using Answer = std::function<void(const Json& body)>;

    engine::Http& http;
    std::string address;
    std::string appId{};
    std::string clientKey{};
    std::vector<engine::Handle> requests{};

    /// `success` gets the decoded body of a 2xx answer; `failure` gets {code, error} for anything else.
    void send(engine::HttpMethod method, const std::string& path, const Json& body, Answer success,
              std::function<void(const Json&)> failure) {
        std::erase_if(requests, [](const engine::Handle& request) { return !request.active(); });
        // Copies the failure callback, since it is needed both here and later in the response
        // handler. The callback may be empty. Code -1 marks failures worded on this side rather
        // than by the backend.
        const auto fail = [failure](int code, std::string reason) {
            if (failure) failure(Json{{"code", code}, {"error", std::move(reason)}});
        };
        // Here the failure callback runs before send returns, unlike for an answer from the
        // network.
        if (address.empty()) {
            fail(-1, "no backend server is set");
            return;
        }
        requests.push_back(http.request(
            {.url = address + path,
             .method = method,
             .headers = {{"X-Application-Id", appId},
                         {"X-Client-Key", clientKey},
                         {"Content-Type", "application/json"}},
             .body = body.is_null() ? std::string() : encodeJson(body)},
            [success = std::move(success), fail](const engine::HttpResponse& response) {
                const auto decoded = tryDecodeJson(response.body);
                if (response.succeeded() && decoded && decoded->is_object()) {
                    if (success) success(*decoded);
                    return;
                }
                // Reached for answers that are not a success holding an object. The backend's own
                // integer code wins: a 400 with {"code": 101, "error": "not found"} fails with 101
                // and that text, while a 500 with no JSON fails with -1 and the status.
                if (decoded && decoded->is_object() && decoded->contains("code") &&
                    (*decoded)["code"].is_number_integer()) {
                    fail((*decoded)["code"].get<int>(), decoded->value("error", std::string()));
                } else if (response.isError()) {
                    fail(-1, response.error);
                } else if (response.succeeded()) {
                    fail(-1, fmt::format("the backend answered {} with {}", response.status,
                                         decoded ? "JSON that is not an object" : "a body that is not JSON"));
                } else {
                    fail(-1, "the backend answered " + std::to_string(response.status));
                }
            }));
    }
};

namespace {

using Client = ParseOverHttp::Client;

/// The fields of an object saved under "<collection>[/<objectId>]".
class Fields {
public:
    Fields(std::weak_ptr<Client> client, std::string collection, Json fields)
        : client_(std::move(client)), collection_(std::move(collection)), fields_(std::move(fields)) {
        // Anything but an object is replaced, because set could not add a named key to an array or
        // a plain value.
        if (!fields_.is_object()) fields_ = Json::object();
    }

    // Returns a copy, and null for an absent key, so a missing field and a stored null look the
    // same.
    [[nodiscard]] Json get(std::string_view key) const {
        const auto found = fields_.find(key);
        return found == fields_.end() ? Json() : *found;
    }
    void set(std::string_view key, Json value) { fields_[std::string(key)] = std::move(value); }

    /// `owner` holds these fields: its answer is dropped once it has gone.
    void save(ParseCallbacks callbacks, const std::weak_ptr<const void>& owner) {
        const auto client = client_.lock();
        if (!client) return;
        const Json id = get("objectId");
        // A non-empty objectId means the backend already knows the object. The first save of a
        // "Score" posts to "/classes/Score"; once the answer brings objectId "a1", the next one
        // puts to "/classes/Score/a1".
        const bool saved = id.is_string() && !id.get<std::string>().empty();
        Json body = fields_;
        // The id travels in the path, so it is taken out of the body; fields_ keeps it.
        body.erase("objectId");
        client->send(
            saved ? engine::HttpMethod::Put : engine::HttpMethod::Post,
            collection_ + (saved ? "/" + urlEscape(id.get<std::string>()) : ""), body,
            [this, owner, success = std::move(callbacks.success)](const Json& answer) {
                // Must come before any use of this: the fields live inside the owner and are gone
                // with it.
                if (owner.expired()) return;
                if (const auto found = answer.find("objectId"); found != answer.end() && found->is_string())
                    fields_["objectId"] = *found;
                // Passes on the local fields with the new id, not the backend's answer.
                if (success) success(fields_);
            },
            std::move(callbacks.error));
    }

private:
    std::weak_ptr<Client> client_;
    std::string collection_;
    Json fields_;
};

// Must be held by a shared_ptr, as find does: otherwise weak_from_this is empty, and save would
// treat the owner as gone and drop the answer.
class ClassObject final : public ParseObject, public std::enable_shared_from_this<ClassObject> {
public:
    ClassObject(std::weak_ptr<Client> client, std::string collection, Json fields)
        : fields_(std::move(client), std::move(collection), std::move(fields)) {}

    [[nodiscard]] Json get(std::string_view key) const override { return fields_.get(key); }
    void set(std::string_view key, Json value) override { fields_.set(key, std::move(value)); }
    void save(ParseCallbacks callbacks) override { fields_.save(std::move(callbacks), weak_from_this()); }

private:
    Fields fields_;
};

class HttpInstallation final : public ParseInstallation,
                               public std::enable_shared_from_this<HttpInstallation> {
public:
    explicit HttpInstallation(std::weak_ptr<Client> client)
        : fields_(std::move(client), "/installations", Json::object()) {}

    [[nodiscard]] Json get(std::string_view key) const override { return fields_.get(key); }
    void set(std::string_view key, Json value) override { fields_.set(key, std::move(value)); }
    void save(ParseCallbacks callbacks) override { fields_.save(std::move(callbacks), weak_from_this()); }

    // Changes the local fields only; the token reaches the backend with the next save or
    // subscribe.
    void setDeviceToken(std::string_view token) override { set("deviceToken", std::string(token)); }
    void subscribe(std::string_view channel, ParseCallbacks callbacks) override {
        Json channels = get("channels");
        if (!channels.is_array()) channels = Json::array();
        // A channel is listed once: subscribing to "news" twice leaves a single entry, though the
        // installation is saved both times.
        if (std::ranges::find(channels, Json(channel)) == channels.end()) channels.push_back(channel);
        set("channels", std::move(channels));
        save(std::move(callbacks));
    }

private:
    Fields fields_;
};

class HttpQuery final : public ParseQuery {
public:
    HttpQuery(std::weak_ptr<Client> client, std::string className)
        : client_(std::move(client)), className_(std::move(className)) {}

    void limit(int count) override { limit_ = count; }
    void skip(int count) override { skip_ = count; }

    void find(Found success, Failed error) override {
        const auto client = client_.lock();
        if (!client) return;
        std::string path = "/classes/" + urlEscape(className_) + "?skip=" + std::to_string(skip_);
        // A negative limit means none was set, and the parameter is left out. With skip 20 and
        // limit 10, "Score" is asked for as "/classes/Score?skip=20&limit=10".
        if (limit_ >= 0) path += "&limit=" + std::to_string(limit_);
        const std::string collection = "/classes/" + urlEscape(className_);
        client->send(
            engine::HttpMethod::Get, path, Json(),
            [weak = client_, collection, success = std::move(success), error](const Json& answer) {
                const auto results = answer.find("results");
                if (results == answer.end() || !results->is_array()) {
                    if (error) error(Json{{"code", -1}, {"error", "the answer holds no results"}});
                    return;
                }
                std::vector<ParseObjectPtr> objects;
                for (const Json& fields : *results) {
                    // Each object gets the collection path without the query string, so that it
                    // can save itself later.
                    objects.push_back(std::make_shared<ClassObject>(weak, collection, fields));
                }
                if (success) success(objects);
            },
            error);
    }

private:
    std::weak_ptr<Client> client_;
    std::string className_;
    int limit_ = -1;
    int skip_ = 0;
};

}  // namespace

ParseOverHttp::ParseOverHttp(engine::Http& http, std::string address)
    : client_(std::make_shared<Client>(Client{.http = http, .address = std::move(address)})),
      installation_(std::make_shared<HttpInstallation>(client_)) {}

ParseOverHttp::~ParseOverHttp() = default;

// Contacts nobody; the result only tells whether an address was given.
bool ParseOverHttp::initialize(std::string_view appId, std::string_view clientKey) {
    client_->appId = appId;
    client_->clientKey = clientKey;
    return !client_->address.empty();
}

std::shared_ptr<ParseInstallation> ParseOverHttp::currentInstallation() {
    return installation_;
}

// A new query each time, so limits set on one do not carry over to the next.
std::shared_ptr<ParseQuery> ParseOverHttp::query(std::string_view className) {
    return std::make_shared<HttpQuery>(client_, std::string(className));
}

void ParseOverHttp::run(std::string_view name, const Json& params, ParseCallbacks callbacks) {
    client_->send(
        engine::HttpMethod::Post, "/functions/" + urlEscape(name), params.is_null() ? Json::object() : params,
        [success = std::move(callbacks.success)](const Json& answer) {
            // The function's value comes wrapped: {"result": 5} delivers 5, and an answer without
            // "result" delivers null.
            if (success) success(answer.value("result", Json()));
        },
        std::move(callbacks.error));
}

}  // namespace qz
