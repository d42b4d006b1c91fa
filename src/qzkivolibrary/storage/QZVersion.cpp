/*
 * Migrates or sets up the stored data during construction, then reports the app version. Whether
 * the install existed is read before anything is written, because both the choice of path and the
 * analytics event depend on it. The data version and the logged app version are separate settings:
 * the first drives the fixtures, the second only the event.
 */
#include "qzkivolibrary/storage/QZVersion.hpp"

#include <algorithm>
#include <nlohmann/json.hpp>
#include <string>

#include "qzkivolibrary/core/AnalyticsSink.hpp"
#include "qzkivolibrary/core/Assert.hpp"
#include "qzkivolibrary/core/CoreContext.hpp"
#include "qzkivolibrary/core/Print.hpp"
#include "qzkivolibrary/storage/QZSettingsFile.hpp"

namespace qz {
namespace {

constexpr std::string_view kLoggedVersion = "kLoggedVersion";

/// An app version as builds spell it: "1.0.0", "2.1-beta".
std::string versionOf(const Json& stored) {
    const auto text = jsonAs<std::string>(stored);
    const auto spelt = [](char c) {
        return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '.' ||
               c == '-' || c == '+';
    };
    if (!text || text->empty() || !std::ranges::all_of(*text, spelt)) throw JsonError("not an app version");
    return *text;
}

}  // namespace

// The config is kept by reference and must outlive this object.
QZVersion::QZVersion(const CoreContext& core, const VersionedStores& stores, const QZVersionConfig& config)
    : stores_(stores),
      config_(config),
      existingInstall_(stores.settings.read<int>(kQZVersionNumber).has_value()) {
    if (existingInstall_) {
        forwardToVersion(config.version);
    } else {
        // The version is written after the steps, so a step that throws leaves none stored by this
        // code.
        for (const auto& step : config.initialSetup) step(stores_);
        stores_.settings.write(kQZVersionNumber, config.version);
    }
    logInstallOrUpdate(core);
}

void QZVersion::forwardToVersion(int targetVersion) {
    // A version below the first is damage. The install is not new for that: the version is written again.
    const auto stored = stores_.settings.readAs(kQZVersionNumber, [](const Json& value) {
        const auto number = jsonAs<int>(value);
        check(number >= 1, "there is no data version {}", value.dump());
        return *number;
    });
    // An unusable version counts as the configured one, so the constructor's call runs no fixtures
    // on such data.
    int current = stored.value_or(config_.version);
    if (!stored) stores_.settings.write(kQZVersionNumber, current);
    if (targetVersion < current) {
        printLine("WARNING : QZVersion : forwardToVersion - update version is older that current version!");
    }
    // From 2 to 4, fixture 3 runs and 3 is stored, then fixture 4. If that one fails, 3 stays
    // stored and the next start begins with fixture 4.
    while (current < targetVersion) {
        const auto fixture = config_.fixtures.find(current + 1);
        if (fixture != config_.fixtures.end() && !fixture->second(stores_)) {
            qz::print(
                "WARNING : QZVersion : forwardToVersion - failed when running fixture #{}! (current version: "
                "{})",
                current + 1, current);
            // Later fixtures expect the data this one should have produced, so none of them runs.
            // The constructor still goes on to the analytics event.
            return;
        }
        stores_.settings.write(kQZVersionNumber, ++current);
    }
}

void QZVersion::logInstallOrUpdate(const CoreContext& core) {
    const std::string version = core.buildSettings.value_or(BuildSettings{}).version;
    const auto logged = stores_.settings.readAs(kLoggedVersion, versionOf);
    if (logged == version) return;
    // An install with a data version but no logged app version counts as an update.
    core.analytics.sendEventHit("QZ-General", logged || existingInstall_ ? "Update" : "Install", version);
    stores_.settings.write(kLoggedVersion, version);
}

}  // namespace qz
