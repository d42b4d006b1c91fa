/*
 * Passes logged events on to the app events plugin as JSON text, and turns the query of a deferred
 * link into a "qz_attribution" event. That event is logged through analytics, so once this object
 * is registered as a module it comes back through `track`. A debug build forwards no events.
 */
#include "qzkivolibrary/services/analytics/QZFacebookAppEvents.hpp"

#include <nlohmann/json.hpp>
#include <utility>

#include "qzkivolibrary/core/Assert.hpp"
#include "qzkivolibrary/core/CoreContext.hpp"
#include "qzkivolibrary/core/QZNativePluginLoader.hpp"
#include "qzkivolibrary/core/QZString.hpp"

namespace qz {
namespace {

// Prints the calls instead of making them. It never calls the link callback, so no attribution
// event follows from it.
class MockAppEvents final : public AppEventsPlugin {
public:
    explicit MockAppEvents(PluginCallPrinter printer) : print_(std::move(printer)) {}

    void init() override { print_("init"); }
    void track(std::string_view eventName, std::string_view parameters) override {
        print_("track", eventName, parameters);
    }
    void fetchDeferredAppLink(LinkCallback /*callback*/) override { print_("fetchDeferredAppLink"); }

private:
    PluginCallPrinter print_;
};

std::string encodeParameters(const Json& parameters) {
    check(parameters.is_null() || isTable(parameters), "parameters must be nil or a table");
    // True for null as well as for an empty table, so both are sent as an empty object.
    if (parameters.empty()) return "{}";
    for (const Json& value : parameters) {
        check(!isTable(value), "parameters contents must be {{number,string,boolean}}, not table");
    }
    return encodeJson(parameters);
}

/// Keys and values are left escaped.
Json fieldsOfQuery(std::string_view query) {
    Json fields = Json::object();
    for (const std::string& piece : split(query, "&")) {
        // Leading equals signs are skipped and the next one ends the key: "a=1=2" gives "a" the
        // value "1=2". A piece without such a sign is dropped, and of repeated keys the last wins.
        const auto keyStart = piece.find_first_not_of('=');
        const auto keyEnd = piece.find('=', keyStart);
        if (keyEnd == std::string::npos) continue;
        fields[piece.substr(keyStart, keyEnd - keyStart)] = piece.substr(keyEnd + 1);
    }
    return fields;
}

}  // namespace

QZFacebookAppEvents::QZFacebookAppEvents(const CoreContext& core, const QZNativePluginLoader& loader,
                                         QZAnalytics& analytics)
    : debug_(core.configQZ.debug),
      plugin_(loader.loadPlugin<AppEventsPlugin, MockAppEvents>(
          {.plugin_name = std::string(AppEventsPlugin::kName)})),
      linkReceiver_(std::make_shared<QZAnalytics*>(&analytics)) {
    plugin_->init();
    // The answer may come after this object has gone. The callback therefore holds only a weak
    // pointer, which then yields no receiver.
    plugin_->fetchDeferredAppLink([weak = std::weak_ptr(linkReceiver_)](const auto& query) {
        const auto receiver = weak.lock();
        if (receiver && query) (*receiver)->logEvent("qz_attribution", fieldsOfQuery(*query));
    });
    analytics.addModule(*this);
}

void QZFacebookAppEvents::track(std::string_view eventName, const Json& parameters) {
    if (!debug_) plugin_->track(eventName, encodeParameters(parameters));
}

}  // namespace qz
