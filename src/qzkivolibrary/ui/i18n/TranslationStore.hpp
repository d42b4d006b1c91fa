#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <string_view>

#include "qzkivolibrary/ui/i18n/Plural.hpp"
#include "qzkivolibrary/ui/i18n/TranslationOptions.hpp"

namespace qz::i18n {

/// A text, the plural forms of a text (a child per category), or a group of further nodes.
struct TranslationNode {
    std::string text;
    std::map<std::string, TranslationNode, std::less<>> children;

    [[nodiscard]] bool isText() const { return !text.empty(); }
    [[nodiscard]] bool isPlural() const;
    [[nodiscard]] const TranslationNode* child(std::string_view name) const;
};

/// Every loaded text of every locale, under dotted keys whose first segment is the locale.
/// Empty keys, codes and texts are refused with std::invalid_argument.
class TranslationStore {
public:
    static constexpr std::string_view kVersion = "0.9.0";

    using PluralChooser = std::function<PluralCategory(double count, std::string_view locale)>;
    using PluralForms = std::map<PluralCategory, std::string>;

    void set(std::string_view key, std::string text);
    /// The forms must include `Other`, which also stands in for any form that is left out.
    void set(std::string_view key, const PluralForms& forms);
    /// Sets every text of a nested JSON object, under its keys joined by dots.
    void load(const nlohmann::json& data);
    /// Like `load`, below the key `context`.
    void loadContext(std::string_view context, const nlohmann::json& data);
    /// Loads a JSON file. Any failure is a std::runtime_error that names the file.
    void loadFile(const std::filesystem::path& path);

    /// The filled-in text from the first locale that has `key`, or else the options' default text.
    /// A group is not a text: `getNode` fetches those.
    [[nodiscard]] std::optional<std::string> translate(std::string_view key,
                                                       const TranslationOptions& options = {}) const;
    /// The node as it was loaded, or null. It lasts until the store next changes.
    [[nodiscard]] const TranslationNode* getNode(std::string_view key,
                                                 const TranslationOptions& options = {}) const;

    /// Without a chooser, each text's plural form follows the language that it was found in.
    void setLocale(std::string locale, PluralChooser chooser = {});
    void setFallbackLocale(std::string locale);
    /// The locale that `reset` goes back to.
    void setDefaultLocale(std::string locale);
    [[nodiscard]] const std::string& getLocale() const { return locale_; }
    [[nodiscard]] const std::string& getFallbackLocale() const { return fallbackLocale_; }

    [[nodiscard]] Plural& plural() { return plural_; }

    void reset();

private:
    struct Match {
        const TranslationNode* node = nullptr;
        std::string locale;
    };

    [[nodiscard]] Match find(std::string_view key, const TranslationOptions& options) const;
    [[nodiscard]] const std::string& pluralForm(const Match& match, double count) const;
    TranslationNode& makeNode(std::string_view key);

    TranslationNode root_;
    Plural plural_;
    PluralChooser chooser_;
    std::string defaultLocale_ = "en";
    std::string locale_ = defaultLocale_;
    std::string fallbackLocale_ = defaultLocale_;
};

}  // namespace qz::i18n
