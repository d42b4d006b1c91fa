/*
 * Registers one factory for each of five older modules, so that callers reach them through
 * QZRequire by versioned name. A factory hands on just those services that its module's
 * constructor takes.
 */
#include "qzkivolibrary/old/LibraryVersions.hpp"

#include <memory>

#include "qzkivolibrary/core/ConfigQZ.hpp"
#include "qzkivolibrary/core/QZRequire.hpp"
#include "qzkivolibrary/old/QZProductsDBV1.hpp"
#include "qzkivolibrary/old/QZStyleV1.hpp"
#include "qzkivolibrary/old/QZTransitionV1.hpp"
#include "qzkivolibrary/old/QZTrialsManagerV1.hpp"

namespace qz::old {

void defineLibraryVersions(QZRequire& modules, const LibraryVersionServices& services) {
    // The lambda copies the services record, but apart from analyticsKeys its members are
    // references, so the engine, settings and the rest must outlive the last call of a factory.
    modules.define<v1::QZTrialsManager>("qzkivolibrary.old.QZTrialsManager-v1", [services] {
        return std::make_shared<v1::QZTrialsManager>(services.engine, services.settings, services.credits);
    });
    // libConfigPath is read when the factory runs, not when it is registered, and "QZStyle" is
    // appended to it with no separator in between.
    modules.define<v1::QZStyle>("qzkivolibrary.old.QZStyle-v1", [services] {
        return std::make_shared<v1::QZStyle>(services.ui, services.configQZ.libConfigPath + "QZStyle");
    });
    modules.define<v1::QZTransition>("qzkivolibrary.old.QZTransition-v1", [services] {
        return std::make_shared<v1::QZTransition>(services.engine);
    });
    modules.define<v1::QZProductsDB>("qzkivolibrary.old.QZProductsDB-v1", [services] {
        return std::make_shared<v1::QZProductsDB>(services.engine, services.db, services.errors,
                                                  services.credits);
    });
    // No system analytics library reaches this build, so the facade logs to nothing.
    modules.define<v1::QZAnalytics>("qzkivolibrary.old.QZAnalytics-v1", [services] {
        return std::make_shared<v1::QZAnalytics>(services.engine, services.configQZ, services.platform,
                                                 services.store, services.analyticsKeys,
                                                 std::make_shared<v1::NoAnalyticsLibrary>());
    });
}

}  // namespace qz::old
