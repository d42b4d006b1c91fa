/*
 * Starts the library by building its members in the order the class declares them, each from the
 * engine, the configuration and other members. The constructor body then does the wiring that
 * needs the whole object: it joins members declared apart, defines the modules and checks the app
 * version. After that, a resize of the display refreshes `screen` and tells the listeners.
 */
#include "qzkivolibrary/QZLibrary.hpp"

#include <utility>

#include "engine/Engine.hpp"
#include "qzkivolibrary/old/LibraryVersions.hpp"
#include "qzkivolibrary/services/ServiceModules.hpp"
#include "qzkivolibrary/services/contents/OwnStack.hpp"
#include "qzkivolibrary/services/contents/QZContentBlockedVersion.hpp"
#include "qzkivolibrary/services/social/QZFBService.hpp"
#include "qzkivolibrary/ui/screens/QZContentStack.hpp"

namespace qz {
namespace {

// Takes the engine alone, so it can run in the initialiser list before `core` exists, and again on
// each resize.
ScreenDimensions screenOf(const engine::Engine& engine) {
    const engine::ScreenGeometry& geometry = engine.display.screen();
    return ScreenDimensions::of(geometry.content, {geometry.visible.xMin, geometry.visible.yMin},
                                engine.device.model);
}

}  // namespace

// The class, not this list, sets the order of initialisation. `config` comes first and takes over
// the argument, so the members after it must read `config` and not the moved-from `libraryConfig`.
QZLibrary::QZLibrary(engine::Engine& engine, LibraryConfig libraryConfig)
    : config(std::move(libraryConfig)),
      platform(Platform::of(engine.device)),
      crashlytics(engine, config.configQZ, platform),
      analyticsRelay(engine.plugins),
      modules(crashlytics, config.configQZ, config.requireConfig),
      pluginLoader(engine.plugins, config.configQZ, platform, &crashlytics),
      store(config.store),
      buildSettings(BuildSettings::read(engine.files, crashlytics)),
      screen(screenOf(engine)),
      immersiveMode(engine, config.configQZ, config.store),
      nativeInfo(engine, platform, screen),
      bus(crashlytics, config.configQZ),
      timer(engine),
      transitionImproved(engine),
      core{.engine = engine,
           .configQZ = config.configQZ,
           .platform = platform,
           .screen = screen,
           .screenChanged = onScreenChanged,
           .store = store,
           .buildSettings = buildSettings,
           .errors = crashlytics,
           .analytics = analyticsRelay,
           .modules = modules,
           .bus = bus,
           .timer = timer,
           .transitionImproved = transitionImproved},
      followScreen(engine.display.onResize.listen([this, &engine] {
          // The new size is stored before the event goes out, so listeners that read `screen` see
          // the current values. The lambda also captures the engine by reference, which relies on
          // the engine outliving the library.
          screen = screenOf(engine);
          onScreenChanged.dispatchGuarded(engine.faults);
      })) {
    // `ads` is declared after `moreGames`, so it cannot be handed over while `moreGames` is being
    // constructed.
    moreGames.setNetwork(ads);
    defineServiceModules(services);
    old::defineSocialModules(modules, {engine, settings, analytics, crashlytics, tableToDisk},
                             config.oldSocial);
    modules.define<QZFBService>("qzkivolibrary.QZFBServiceSingleton", [this] {
        auto service = std::make_shared<QZFBService>(fb, bus, tableToDisk, core.engine, analyticsRelay,
                                                     config.fb.dontReconnectOnStart);
        // Started before it is returned, so whoever gets the service from this function gets a
        // running one. The function reads members through `this` and must not run once they are
        // destroyed.
        service->start();
        return service;
    });
    old::defineLibraryVersions(modules, {.engine = engine,
                                         .settings = settings,
                                         .credits = credits,
                                         .db = db,
                                         .errors = core.errors,
                                         .ui = ui,
                                         .configQZ = config.configQZ,
                                         .platform = platform,
                                         .store = config.store});
    // Comes last because the popup draws on `ui`, `services` and `versionChecker`, and is pushed
    // here with an empty callback.
    if (!versionChecker.validateAppVersion()) showBlockedVersionPopup();
}

// The body runs before any member is destroyed, so `fb`, `bus` and `tableToDisk` still exist while
// the modules unload.
QZLibrary::~QZLibrary() {
    // The modules are members from the start, so they would outlive the services that some are built on.
    modules.unloadAll();
}

// Each call opens a new stack, so the popup does not join one that is already showing. Whether the
// player may close it is decided by `versionChecker`, not by the caller.
void QZLibrary::showBlockedVersionPopup(Callback<BlockedVersionAnswer> callback) const {
    newStartedStack(ui)->pushContentAndStart<QZContentBlockedVersion>(
        services, {.callback = std::move(callback),
                   .finishStack = true,
                   .canClose = versionChecker.canCloseBlockedVersionPopup(),
                   .title = config.blockedVersion.title,
                   .stylesheet = config.blockedVersion.stylesheet});
}

}  // namespace qz
