#pragma once

#include <map>
#include <optional>
#include <string>
#include <variant>

#include "qzkivolibrary/core/Json.hpp"
#include "qzkivolibrary/services/links/QZDataAuth.hpp"
#include "qzkivolibrary/services/links/QZURLSchemeHandler.hpp"
#include "qzkivolibrary/services/rating/QZStoreRedirector.hpp"

namespace engine {
class Engine;
class UrlOpener;
}  // namespace engine

namespace qz {

struct BuildSettings;
class AnalyticsSink;

/// One of the maker's other apps: the scheme that opens it, and its pages in the stores.
struct SiblingApp {
    std::string scheme{};
    StoreIds store{};
};

/// The sibling apps, by the ids that callers name them with.
using QZInterAppCommunicationConfig = std::map<std::string, SiblingApp, std::less<>>;

/// Opens a sibling app with a signed table of data, or its store page when it cannot be opened.
class QZInterAppCommunication {
public:
    using AppChoice = std::variant<std::string, SiblingApp>;

    QZInterAppCommunication(engine::Engine& engine, QZNotification& bus,
                            const std::optional<BuildSettings>& build, const QZNativeInfo& nativeInfo,
                            AnalyticsSink& analytics, const QZStoreRedirector& storeRedirector,
                            QZInterAppCommunicationConfig config);

    /// An id that the configuration lacks does nothing. Null data hands over no table.
    void redirectTo(const AppChoice& app, const Json& data, const SigningOptions& options = {});
    void redirectTo(const AppChoice& app);
    [[nodiscard]] bool isInstalled(const AppChoice& app) const;

    [[nodiscard]] const QZDataAuth& auth() const { return auth_; }
    [[nodiscard]] const QZURLSchemeHandler& schemeHandler() const { return schemeHandler_; }

private:
    [[nodiscard]] const SiblingApp* resolve(const AppChoice& app) const;
    [[nodiscard]] bool open(const std::string& url) const;

    const engine::UrlOpener& urls_;
    const std::optional<BuildSettings>& build_;
    const QZNativeInfo& nativeInfo_;
    AnalyticsSink& analytics_;
    const QZStoreRedirector& storeRedirector_;
    QZInterAppCommunicationConfig config_;
    QZDataAuth auth_;
    QZURLSchemeHandler schemeHandler_;
};

}  // namespace qz
