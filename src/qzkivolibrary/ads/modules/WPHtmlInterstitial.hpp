#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/base/Handle.hpp"
#include "qzkivolibrary/ads/AdNetwork.hpp"
#include "qzkivolibrary/services/wpwrappers/WPHost.hpp"

namespace engine {
class Engine;
}

namespace qz {

class ErrorSink;

/// An interstitial that is a web page: it downloads the page of the network parameters' "url" into
/// "<name>.html" in the temporary directory, and has the phone's native host show that file. Once a page has
/// come, it stays prepared for the rest of the run.
class WPHtmlInterstitial final : public AdNetwork {
public:
    WPHtmlInterstitial(engine::Engine& engine, ErrorSink& errors, std::string name);

    /// Listens for the host's closing of the page when the callbacks have an interstitial's.
    bool init(const Json& networkParams, const AdCallbacks& callbacks) override;
    [[nodiscard]] bool isAvailable() const override { return true; }

    /// Answers at once when a page is prepared. A name that is not a plain file name is refused, and only a
    /// whole answer in the 200s with a body is a page.
    void prepareInterstitial(const std::string& screen, PrepareCallback callback) override;
    AdObjectPtr getPreparedInterstitial(const std::string& /*screen*/) override { return prepared_; }
    /// Asks the host to show the page; the page stays prepared.
    void displayInterstitial(const AdObjectPtr& ad, const std::string& screen) override;
    bool validateCache(const AdObjectPtr& /*ad*/) override { return true; }

    [[nodiscard]] std::string fileName() const { return name_ + ".html"; }

private:
    engine::Engine& engine_;
    ErrorSink& errors_;
    WPHost host_;
    std::string name_;
    std::string targetUrl_;
    AdObjectPtr prepared_;
    PrepareCallback pending_;
    engine::Handle request_;
    engine::Handle closeListener_;
};

/// One HTML interstitial for each network name.
class WPHtmlInterstitials {
public:
    WPHtmlInterstitials(engine::Engine& engine, ErrorSink& errors) : engine_(engine), errors_(errors) {}

    /// The same name always yields the same instance.
    [[nodiscard]] std::shared_ptr<WPHtmlInterstitial> getInstance(const std::string& name);

private:
    engine::Engine& engine_;
    ErrorSink& errors_;
    std::map<std::string, std::shared_ptr<WPHtmlInterstitial>, std::less<>> instances_;
};

/// Whether the text names a file in a folder, and nothing outside it: no separator, no "." or "..", no
/// control character.
[[nodiscard]] bool isPlainFileName(std::string_view name);

}  // namespace qz
