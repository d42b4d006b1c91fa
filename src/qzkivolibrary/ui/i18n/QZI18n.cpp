/*
 * Resolves the wanted locale to a supported one, then serves texts, images and sheets for it. The
 * constructor obtains the strings backend and calls setup(), which reads the saved choice. From
 * there, and after either setter, applyChoice() empties the store and the path caches, sets both
 * locales and loads the texts of the whole fallback chain. Image and sheet lookups walk such a
 * chain, best code first, and remember the outcome until the next reset.
 */
#include "qzkivolibrary/ui/i18n/QZI18n.hpp"

#include <algorithm>
#include <nlohmann/json.hpp>
#include <stdexcept>

#include "engine/Engine.hpp"
#include "qzkivolibrary/core/AnalyticsSink.hpp"
#include "qzkivolibrary/core/Assert.hpp"
#include "qzkivolibrary/core/CoreContext.hpp"
#include "qzkivolibrary/core/ErrorSink.hpp"
#include "qzkivolibrary/storage/TableStore.hpp"
#include "qzkivolibrary/ui/i18n/Interpolate.hpp"
#include "qzkivolibrary/ui/i18n/StringsBackend.hpp"
#include "qzkivolibrary/ui/i18n/Variants.hpp"
#include "qzkivolibrary/ui/sheets/SheetInfo.hpp"

namespace qz {
namespace {

constexpr const char* kChoiceFile = "QZI18n.json";

LocaleOptions readChoice(const Json& saved) {
    const auto code = [&](std::string_view key) {
        auto value = optionalField<std::string>(saved, key);
        // An absent field stays empty, but a code without a root is an error; checkCode() puts the
        // setters' codes to the same test.
        if (value && i18n::variants::root(*value).empty())
            throw JsonError(fmt::format("\"{}\" is not a locale", key));
        return value;
    };
    return {.locale = code("locale"), .fallbackLocale = code("fallbackLocale")};
}

void checkCode(std::string_view locale, std::string_view operation) {
    check(!i18n::variants::root(locale).empty(), "ERROR : QZI18n : {} - \"{}\" is not a locale", operation,
          locale);
}

// "a.b." becomes "a/b/localization/". Nothing is put before "localization/", so the path has to
// bring its own final dot.
std::string libraryFolder(std::string libPath) {
    std::ranges::replace(libPath, '.', '/');
    return libPath + "localization/";
}

}  // namespace

QZI18n::QZI18n(const CoreContext& core, TableStore& tableToFile, QZI18nConfig config)
    : core_(core), modules_(core.modules), tableToFile_(tableToFile), config_(std::move(config)) {
    // Has to come before the require below, so that `config_.backend` can name this module.
    modules_.define<StringsBackend>(std::string(QZI18nJsonBackend::kPath),
                                    [&files = core.engine.files, &tableToFile] {
                                        return std::make_shared<QZI18nJsonBackend>(files, tableToFile);
                                    });
    backend_ = modules_.require<StringsBackend>(config_.backend);
    check(backend_, "ERROR : QZI18n : there is no strings backend \"{}\"", config_.backend);
    setup();
}

void QZI18n::setup() {
    choice_ = tableToFile_.readAs({kChoiceFile}, readChoice).value_or(LocaleOptions{});
    applyChoice();
}

void QZI18n::reset() {
    imagePaths_.clear();
    sheetPaths_.clear();
    store_.reset();
}

void QZI18n::applyChoice() {
    reset();
    // The player's choice comes first, then the configured locale, then the device's.
    const auto requested = choice_.locale.value_or(config_.currentLocale.value_or(getSystemLocale()));
    // Set before the locale, because getNearestSupportedLocale() takes the fallback from the store
    // when its options give none.
    store_.setFallbackLocale(choice_.fallbackLocale.value_or(config_.fallbackLocale));
    // "en" is used when no code of the chain is supported, even if "en" is not in the list either.
    store_.setLocale(getNearestSupportedLocale({.locale = requested}).value_or("en"));
    for (const auto& code : fallbackIterator()) {
        loadTexts(config_.localesFolder, code);
        loadTexts(libraryFolder(core_.configQZ.libPath), code);
    }
}

void QZI18n::loadTexts(const std::string& folder, const std::string& locale) {
    // Caught for each folder and code, so one failed load is reported and the rest of the chain
    // still loads.
    try {
        store_.loadContext(locale, backend_->getLocaleData(folder, locale));
    } catch (const std::exception& error) {
        core_.errors.sendErrorHit(fmt::format("QZI18n: cannot load {}{}/{}: {}", folder, locale,
                                              QZI18nJsonBackend::kFileName, error.what()));
    }
}

void QZI18n::setLocale(const std::string& locale) {
    checkCode(locale, "setLocale");
    choice_.locale = locale;
    core_.analytics.logEvent("qz_change_locale", {{"qz_locale", locale}});
    saveChoice();
    applyChoice();
}

void QZI18n::setFallbackLocale(const std::string& locale) {
    checkCode(locale, "setFallbackLocale");
    choice_.fallbackLocale = locale;
    saveChoice();
    applyChoice();
}

// Codes that were not chosen are left out, so they read back as empty and the configuration still
// decides them.
void QZI18n::saveChoice() const {
    Json saved = Json::object();
    if (choice_.locale) saved["locale"] = *choice_.locale;
    if (choice_.fallbackLocale) saved["fallbackLocale"] = *choice_.fallbackLocale;
    tableToFile_.write(saved, {kChoiceFile});
}

std::optional<std::string> QZI18n::getNearestSupportedLocale(const LocaleOptions& options) const {
    for (auto& code : fallbackIterator(options)) {
        if (config_.supportedLocales.contains(code)) return std::move(code);
    }
    return std::nullopt;
}

std::vector<std::string> QZI18n::fallbackIterator(const LocaleOptions& options) const {
    return i18n::variants::fallbacks(options.locale.value_or(store_.getLocale()),
                                     options.fallbackLocale.value_or(store_.getFallbackLocale()));
}

std::string QZI18n::getSystemLocale() const {
    const engine::DeviceInfo& device = core_.engine.device;
    // A root of any other length gets the country added: "abc" and "XY" give "abc_XY".
    if (i18n::variants::root(device.language).size() == 2) return device.language;
    return fmt::format("{}_{}", device.language, device.country);
}

std::string QZI18n::translate(std::string_view key, const TranslationOptions& options) const {
    if (auto text = store_.translate(key, options)) return std::move(*text);
    return i18n::interpolate(key, options);
}

std::string QZI18n::localizeImagePath(const std::string& imagePath, const LocaleOptions& options) {
    const Chain chain = fallbackIterator(options);
    // The entry starts as the plain path, so a search without a result is remembered too and no
    // textures are tried again. The chain is part of the key, which keeps the answers for
    // different locales apart.
    const auto [entry, isNew] = imagePaths_.try_emplace({chain, imagePath}, imagePath);
    if (!isNew) return entry->second;

    for (const auto& code : chain) {
        const std::string candidate = filePathIn(code, imagePath);
        if (core_.engine.display.textures().load(candidate)) return entry->second = candidate;
    }
    return imagePath;
}

SheetPaths QZI18n::localizeImageSheet(const std::vector<std::string>& frameNames, const SheetPaths& sheet,
                                      const LocaleOptions& options) {
    const Chain chain = fallbackIterator(options);
    // The frame names belong to the key, because a locale's copy may have the frames of one
    // request and lack those of another.
    const auto [entry, isNew] = sheetPaths_.try_emplace({chain, frameNames, sheet}, sheet);
    if (!isNew) return entry->second;

    for (const auto& code : chain) {
        const SheetPaths candidate{filePathIn(code, sheet.imageSheet), modulePathIn(code, sheet.sheetInfo)};
        const auto sheetInfo = modules_.require<const SheetInfo>(candidate.sheetInfo);
        // The copy counts only if the lookup yields as many indexes as there are names: with 2 for
        // 3 names, the next code is tried.
        if (sheetInfo &&
            frameIndexesFromImageSheetByName(*sheetInfo, frameNames).size() == frameNames.size()) {
            return entry->second = candidate;
        }
    }
    return sheet;
}

// Values are matched by position: own {a} and general {x, y, z} give {a, y, z}.
TranslationOptions QZI18n::completed(TranslationOptions own, const TranslationOptions& general) {
    if (!own.count) own.count = general.count;
    if (!own.locale) own.locale = general.locale;
    if (!own.defaultText) own.defaultText = general.defaultText;
    // insert() leaves existing names alone, so a text's own variables win.
    own.variables.insert(general.variables.begin(), general.variables.end());
    while (own.values.size() < general.values.size()) own.values.push_back(general.values[own.values.size()]);
    return own;
}

// `localesFolder` has to end with its own slash: "lang/", "fr" and "a.png" give "lang/fr/a.png".
std::string QZI18n::filePathIn(std::string_view locale, std::string_view path) const {
    return fmt::format("{}{}/{}", config_.localesFolder, locale, path);
}

// The same layout with a dot for the slash, as module names need.
std::string QZI18n::modulePathIn(std::string_view locale, std::string_view path) const {
    return fmt::format("{}{}.{}", config_.localesPath, locale, path);
}

}  // namespace qz
