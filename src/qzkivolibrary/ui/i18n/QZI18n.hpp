#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <utility>
#include <vector>

#include "qzkivolibrary/core/QZRequire.hpp"
#include "qzkivolibrary/ui/i18n/LocalizationFormat.hpp"
#include "qzkivolibrary/ui/i18n/QZI18nConfig.hpp"
#include "qzkivolibrary/ui/i18n/TranslationStore.hpp"
#include "qzkivolibrary/ui/sheets/SheetPaths.hpp"

namespace qz {

struct CoreContext;
class TableStore;
class StringsBackend;

/// Codes to localise with in place of the current ones.
struct LocaleOptions {
    std::optional<std::string> locale;
    std::optional<std::string> fallbackLocale;
};

/// A locale's version of a stylesheet, as a module: it sets whatever differs.
template <class Stylesheet>
using StylesheetOverride = std::function<void(Stylesheet&)>;

/// Decides which locale the app runs in, and finds that locale's texts, images and stylesheets.
class QZI18n {
public:
    QZI18n(const CoreContext& core, TableStore& tableToFile, QZI18nConfig config);

    /// Chooses the locale and loads its texts anew. A damaged strings file is sent as an error event.
    void setup();
    /// Forgets every text and every localised path.
    void reset();

    [[nodiscard]] const std::string& getLocale() const { return store_.getLocale(); }
    /// Saves the player's choice, which is then resolved against the supported locales.
    void setLocale(const std::string& locale);
    void setFallbackLocale(const std::string& locale);

    [[nodiscard]] const auto& getAvailableLocales() const { return config_.supportedLocales; }
    [[nodiscard]] std::optional<std::string> getNearestSupportedLocale(const LocaleOptions& options) const;
    /// The codes to look in, best first.
    [[nodiscard]] std::vector<std::string> fallbackIterator(const LocaleOptions& options = {}) const;
    [[nodiscard]] std::string getSystemLocale() const;

    /// The translation of `key`, or else `key` itself with its placeholders filled.
    [[nodiscard]] std::string translate(std::string_view key, const TranslationOptions& options = {}) const;
    [[nodiscard]] std::string t(std::string_view key, const TranslationOptions& options = {}) const {
        return translate(key, options);
    }
    [[nodiscard]] const i18n::TranslationNode* getNode(std::string_view key,
                                                       const TranslationOptions& options = {}) const {
        return store_.getNode(key, options);
    }

    /// The nearest locale's copy of the image, or else `imagePath`.
    [[nodiscard]] std::string localizeImagePath(const std::string& imagePath,
                                                const LocaleOptions& options = {});
    /// The nearest locale's copy of the sheet that has every one of the frames, or else `sheet`.
    [[nodiscard]] SheetPaths localizeImageSheet(const std::vector<std::string>& frameNames,
                                                const SheetPaths& sheet, const LocaleOptions& options = {});

    /// `record` with the members that `format` lists localised. `options` fill what a text's own leave out.
    template <class Record>
    [[nodiscard]] Record localizeTable(const LocalizationFormat<Record>& format, Record record,
                                       const TranslationOptions& options = {}) {
        if (format.sheet && (record.*format.sheet).isSet()) {
            record.*format.sheet =
                localizeImageSheet(format.frameNames(record), record.*format.sheet, {options.locale});
        }
        for (const auto& field : format.texts) {
            const auto own = field.options ? std::exchange(record.*field.options, {}) : TranslationOptions{};
            record.*field.text = translate(record.*field.text, completed(own, options));
        }
        return record;
    }

    /// A copy of the `const Stylesheet` module at `path`, changed by the `const
    /// StylesheetOverride<Stylesheet>` module of each locale that has one. The most specific locale has the
    /// last word.
    template <class Stylesheet>
    [[nodiscard]] Stylesheet localizeStylesheet(std::string_view path,
                                                const LocaleOptions& options = {}) const {
        const auto base = modules_.require<const Stylesheet>(path);
        Stylesheet stylesheet = base ? *base : Stylesheet{};
        const auto chain = fallbackIterator(options);
        for (auto code = chain.rbegin(); code != chain.rend(); ++code) {
            const auto change =
                modules_.require<const StylesheetOverride<Stylesheet>>(modulePathIn(*code, path));
            if (change) (*change)(stylesheet);
        }
        return stylesheet;
    }

private:
    using Chain = std::vector<std::string>;

    [[nodiscard]] static TranslationOptions completed(TranslationOptions own,
                                                      const TranslationOptions& general);
    [[nodiscard]] std::string filePathIn(std::string_view locale, std::string_view path) const;
    [[nodiscard]] std::string modulePathIn(std::string_view locale, std::string_view path) const;
    void loadTexts(const std::string& folder, const std::string& locale);
    void saveChoice() const;
    void applyChoice();

    const CoreContext& core_;
    QZRequire& modules_;
    TableStore& tableToFile_;
    QZI18nConfig config_;
    std::shared_ptr<StringsBackend> backend_;
    i18n::TranslationStore store_;
    LocaleOptions choice_;  // what the player asked for, not what it resolved to
    std::map<std::tuple<Chain, std::string>, std::string> imagePaths_;
    std::map<std::tuple<Chain, std::vector<std::string>, SheetPaths>, SheetPaths> sheetPaths_;
};

}  // namespace qz
