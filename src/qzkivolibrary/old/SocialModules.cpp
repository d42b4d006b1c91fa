/*
 * Registers one factory for each superseded social client, so that a client and its plugins are
 * looked up when its module is made and not here. The factories copy the structure of services,
 * which holds references, so the services themselves must outlive the registered factories. The
 * tweet module fetches its microblog client from the same registry.
 */
#include "qzkivolibrary/old/SocialModules.hpp"

#include "engine/Engine.hpp"
#include "qzkivolibrary/core/QZRequire.hpp"
#include "qzkivolibrary/old/QZTwitterV1.hpp"

namespace qz::old {

void defineSocialModules(QZRequire& modules, const SocialModulesServices& services,
                         const SocialModulesConfig& config) {
    // Binds the engine itself and not the parameter, so the lookup still works in factories that
    // run after this function has returned.
    const auto plugin = [&engine = services.engine] { return engine.plugins.find<SocialPlugin>(); };
    modules.define<v1::QZFB>("qzkivolibrary.old.QZFB-v1", [services, plugin, config = config.fbV1] {
        return std::make_shared<v1::QZFB>(services.engine, services.settings, plugin(), config);
    });
    modules.define<v2::QZFB>("qzkivolibrary.old.QZFB-v2", [services, plugin, config = config.fbV2] {
        return std::make_shared<v2::QZFB>(services.engine, services.settings, services.analytics,
                                          services.errors, plugin(), config);
    });
    modules.define<v1::TwitterClient>(
        "qzkivolibrary.old.ExternalLibraries.Twitter-v1", [services, base = config.twitterApiBase] {
            return std::make_shared<v1::TwitterClient>(services.engine, base,
                                                       services.engine.plugins.find<WebPopup>());
        });
    modules.define<v1::QZTwitter>("qzkivolibrary.old.QZTwitter-v1", [services, &modules,
                                                                     keys = config.twitter] {
        // The platform's protected store when there is one, else memory: never a plain file.
        std::shared_ptr<CredentialStore> store = services.engine.plugins.find<CredentialStore>();
        if (!store) store = std::make_shared<MemoryCredentialStore>();
        auto client = modules.oldRequire<v1::TwitterClient>("qzkivolibrary.old.ExternalLibraries.Twitter-v1");
        // `twitter` keeps references to the store and the client, so it is declared last and thus
        // destroyed first.
        struct Module {
            std::shared_ptr<CredentialStore> store;
            std::shared_ptr<v1::TwitterClient> client;
            v1::QZTwitter twitter;
        };
        const std::shared_ptr<Module> module(
            new Module{store, client,
                       v1::QZTwitter(services.engine, *client, keys, *store, services.documents,
                                     services.errors, services.analytics)});
        // Points at `twitter` but shares ownership of the whole Module, so the store and the
        // client live as long as anyone holds the tweet module.
        return std::shared_ptr<v1::QZTwitter>(module, &module->twitter);
    });
}

}  // namespace qz::old
