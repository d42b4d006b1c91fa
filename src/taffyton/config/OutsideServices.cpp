/*
 * Loads the addresses and keys of outside services from a JSON file in the resources. The file is
 * read as a whole: either each field is taken from it or, when it is absent or an error is caught,
 * all stay at their defaults. Callers therefore have to cope with empty texts and empty tables.
 */
#include "taffyton/config/OutsideServices.hpp"

#include <fmt/format.h>

#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string_view>

#include "engine/Engine.hpp"
#include "qzkivolibrary/core/Json.hpp"

namespace taffyton {
namespace {

constexpr std::string_view kFileName = "QZBuildSettings.json";

OutsideServices parse(const qz::Json& file) {
    const auto text = [&](std::string_view key) { return qz::fieldOr<std::string>(file, key, ""); };
    // Reads an object that maps store names to texts. Without the key the table is empty; with it,
    // each store listed goes through requiredField, unlike the plain texts above, which fall back
    // to an empty string.
    const auto perStore = [&](std::string_view key) {
        OutsideServices::PerStore table;
        if (!qz::findField(file, key)) return table;
        const qz::Json& stores = qz::recordField(file, key);
        for (const auto& store : stores.items()) {
            table[store.key()] = qz::requiredField<std::string>(stores, store.key());
        }
        return table;
    };
    return {.appstoreID = text("appstoreID"),
            .androidBundle = text("androidBundle"),
            .storePage = text("storePage"),
            .amazonSite = text("amazonSite"),
            .adsUrl = perStore("adsUrl"),
            .homePage = text("homePage"),
            .analyticsUrl = text("analyticsUrl"),
            .analyticsPropertyId = perStore("analyticsPropertyId"),
            .flurryKey = perStore("flurryKey"),
            .tagManagerContainer = perStore("tagManagerContainer"),
            .moreGamesUrl = text("moreGamesUrl"),
            .appStoreHost = text("appStoreHost"),
            .googlePlayHost = text("googlePlayHost"),
            .termsOfService = text("termsOfService"),
            .privacyPolicy = text("privacyPolicy")};
}

}  // namespace

// An absent file gives the defaults without a log entry, while a runtime_error from reading or
// parsing is logged first. An error in one field discards the others too, because parse() returns
// only a complete result.
OutsideServices OutsideServices::read(engine::Engine& engine) {
    try {
        const auto text = engine.files.readIfPresent(kFileName, engine::Directory::Resources);
        return text ? parse(qz::decodeJson(*text)) : OutsideServices{};
    } catch (const std::runtime_error& error) {
        engine.logError(
            fmt::format("QZConfig: cannot read the addresses in '{}': {}", kFileName, error.what()));
        return {};
    }
}

}  // namespace taffyton
