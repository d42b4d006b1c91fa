/*
 * Registers factories under paths, so that other code can ask for a screen, a stylesheet or an
 * action by name. A factory runs when its path is asked for and builds from the services passed in
 * here. The two actions have the same parameters, so an interaction can start either without
 * knowing which it has.
 */
#include "qzkivolibrary/services/ServiceModules.hpp"

#include <memory>
#include <utility>

#include "qzkivolibrary/services/ServicesContext.hpp"
#include "qzkivolibrary/services/contents/QZContentLoading.hpp"
#include "qzkivolibrary/services/contents/Stylesheets.hpp"
#include "qzkivolibrary/services/interaction/QZInteractionGTMParser.hpp"
#include "qzkivolibrary/services/rating/FeedbackSettings.hpp"
#include "qzkivolibrary/services/rating/QZContentFeedback.hpp"
#include "qzkivolibrary/services/rating/QZRateDialogue.hpp"

namespace qz {
namespace {

// `Module` is named at each call, which converts the lambda or function to the type registered for
// the path. Every run of the factory hands out its own copy.
template <class Module>
void define(QZRequire& modules, std::string_view path, Module module) {
    modules.define<Module>(std::string(path), [module] { return std::make_shared<Module>(module); });
}

void showRateDialogue(const ServicesContext& services, const Json& params, QZContentStack* stack) {
    RateDialogueConfig config{.rateAlert = parseRateAlert(recordField(params, "rateAlert")),
                              .contentStack = stack};
    if (auto path = optionalField<std::string>(params, "stylesheet")) config.stylesheet = *std::move(path);
    // Without this record the config keeps its own error alert. With it, a missing title or
    // message becomes empty, while a missing button keeps the default text.
    if (const Json* error = findField(params, "errorAlert")) {
        config.errorAlert = {fieldOr<std::string>(*error, "title", ""),
                             fieldOr<std::string>(*error, "message", ""),
                             fieldOr(*error, "button", ErrorAlert{}.button)};
    }
    services.rateDialogue.show(config);
}

void rateAtOnce(const ServicesContext& services, const Json& /*params*/, QZContentStack* /*stack*/) {
    QZRateAction(services, {});
}

}  // namespace

void defineServiceModules(const ServicesContext& services) {
    QZRequire& modules = services.modules;
    define<LoadingScreenModule>(modules, kLoadingScreenPath, [](QZContentStack& stack, LoadingConfig config) {
        return std::make_shared<QZContentLoading>(stack, std::move(config));
    });
    // The lambda holds `services` by reference, so the context must outlive the registered
    // modules.
    define<ScreenModule>(modules, QZContentFeedback::kPath,
                         [&services](QZContentStack& stack) { return services.feedback.build(stack, {}); });
    defineDialogStylesheets(modules, services.configQZ.libAssetsFolder);
    define<ActionModule>(modules, "qzkivolibrary.QZRateDialogue", showRateDialogue);
    define<ActionModule>(modules, "qzkivolibrary.QZRateAction", rateAtOnce);
}

}  // namespace qz
