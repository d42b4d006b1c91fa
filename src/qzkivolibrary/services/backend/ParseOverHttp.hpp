#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "qzkivolibrary/services/backend/ParsePlugin.hpp"

namespace engine {
class Http;
}

namespace qz {

/// The backend over HTTP, for a desktop whose build names a backend server. Every request carries the
/// application's id and client key in the headers "X-Application-Id" and "X-Client-Key", and a JSON body:
/// - the installation is POSTed to "<address>/installations" and, once it has its "objectId", PUT to
///   "<address>/installations/<objectId>";
/// - a query GETs "<address>/classes/<class>?limit=<n>&skip=<n>", which answers {"results": [objects]};
/// - a cloud function is POSTed to "<address>/functions/<name>", which answers {"result": value}.
/// A failure answers {"code", "error"}: the server's own when it sends them, else -1 (OtherCause) with the
/// reason. There is neither a local datastore nor an automatic user, and nobody logs in.
class ParseOverHttp final : public ParsePlugin {
public:
    ParseOverHttp(engine::Http& http, std::string address);
    ~ParseOverHttp() override;

    bool enableLocalDatastore() override { return false; }
    bool initialize(std::string_view appId, std::string_view clientKey) override;
    bool enableAutomaticUser() override { return false; }
    [[nodiscard]] std::shared_ptr<ParseInstallation> currentInstallation() override;
    [[nodiscard]] std::shared_ptr<ParseQuery> query(std::string_view className) override;
    void run(std::string_view name, const Json& params, ParseCallbacks callbacks) override;
    [[nodiscard]] ParseObjectPtr currentUser() override { return nullptr; }

    struct Client;

private:
    std::shared_ptr<Client> client_;
    std::shared_ptr<ParseInstallation> installation_;
};

}  // namespace qz
