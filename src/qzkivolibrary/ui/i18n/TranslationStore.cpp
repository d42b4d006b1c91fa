/*
 * Keeps the texts of all locales in one tree, entered by locale and then by key segment, and looks
 * them up through a chain of fallback locales. Loading turns nested JSON into dotted keys that
 * pass through `set` and `makeNode`, so loaded texts obey the same rules as those set by hand. A
 * lookup goes from `translate` to `find`, then to `pluralForm` when the node holds forms, and ends
 * in `interpolate`. The current locale and its chooser are replaced together.
 */
#include "qzkivolibrary/ui/i18n/TranslationStore.hpp"

#include <fmt/format.h>

#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <utility>
#include <vector>

#include "qzkivolibrary/core/Json.hpp"
#include "qzkivolibrary/ui/i18n/Interpolate.hpp"
#include "qzkivolibrary/ui/i18n/Variants.hpp"

namespace qz::i18n {
namespace {

constexpr std::string_view kText = "a non-empty string";
constexpr std::string_view kTextOrPlural = "a non-empty string or plural-form table";
constexpr std::string_view kTextOrGroup = "a non-empty string or table";

[[noreturn]] void refuse(std::string_view operation, std::string_view wanted, std::string_view parameter,
                         std::string_view value = "", std::string_view type = "string") {
    throw std::invalid_argument(fmt::format("i18n.{} requires {} on its {}. Got {} (a {} value).", operation,
                                            wanted, parameter, value, type));
}

// Leading, trailing and repeated dots yield no segment: ".en..menu." gives "en" and "menu", and
// "." gives none. The views point into `key`, so they must not outlive it.
std::vector<std::string_view> segmentsOf(std::string_view key) {
    std::vector<std::string_view> segments;
    for (auto start = key.find_first_not_of('.'); start != std::string_view::npos;) {
        const auto end = key.find('.', start);
        segments.push_back(key.substr(start, end - start));
        start = key.find_first_not_of('.', end);
    }
    return segments;
}

}  // namespace

// Told by shape alone, so plural forms loaded from JSON need no mark. Any group with a text under
// the name of `Other` therefore counts as a plural.
bool TranslationNode::isPlural() const {
    const auto* other = child(nameOf(PluralCategory::Other));
    return other != nullptr && other->isText();
}

const TranslationNode* TranslationNode::child(std::string_view name) const {
    const auto found = children.find(name);
    return found == children.end() ? nullptr : &found->second;
}

void TranslationStore::set(std::string_view key, std::string text) {
    if (text.empty()) refuse("set", kTextOrPlural, "value");
    // The whole node is replaced, so any children it had are dropped.
    makeNode(key) = {.text = std::move(text)};
}

void TranslationStore::set(std::string_view key, const PluralForms& forms) {
    TranslationNode node;
    for (const auto& [category, text] : forms) node.children[std::string(nameOf(category))].text = text;
    // `pluralForm` falls back on `Other` without a null check, so a table lacking it must not get
    // into the tree here.
    if (!node.isPlural()) refuse("set", kTextOrPlural, "value", "table", "table");
    makeNode(key) = std::move(node);
}

TranslationNode& TranslationStore::makeNode(std::string_view key) {
    const auto segments = segmentsOf(key);
    if (segments.empty()) refuse("set", kText, "key", key);

    TranslationNode* node = &root_;
    for (const auto segment : segments) {
        // A text cannot have children: while "en.menu" is a text, "en.menu.play" is refused,
        // though "en.menu" itself may be set again. Nodes made by this loop have no text, so a
        // refusal comes before any is added.
        if (node->isText()) {
            throw std::invalid_argument(
                fmt::format("i18n.set cannot store {} below the text \"{}\".", key, node->text));
        }
        node = &node->children[std::string(segment)];
    }
    return *node;
}

void TranslationStore::load(const nlohmann::json& data) {
    loadContext("", data);
}

// Entries are stored as they are met, so those ahead of a refused one stay loaded.
void TranslationStore::loadContext(std::string_view context, const nlohmann::json& data) {
    if (!data.is_structured()) {
        const auto value = data.is_string() ? data.get<std::string>() : data.dump();
        refuse("load", kTextOrGroup, context, value, data.type_name());
    }
    for (const auto& [name, value] : data.items()) {
        // The keys of a list are its positions, from 1.
        const std::string ownKey = data.is_array() ? "1" : name;
        const auto key = context.empty() ? ownKey : fmt::format("{}.{}", context, ownKey);
        if (data.is_array()) refuse("load", kText, key, ownKey, "number");
        // An empty name would vanish when the key is split, and its text would overwrite the group
        // that holds it.
        if (name.empty()) refuse("load", kText, key);

        if (value.is_string() && !value.get_ref<const std::string&>().empty()) {
            set(key, value.get<std::string>());
        } else {
            // An object recurses. Numbers, booleans, nulls and empty strings also come here, to be
            // refused at the top of the call.
            loadContext(key, value);
        }
    }
}

void TranslationStore::loadFile(const std::filesystem::path& path) {
    try {
        std::ifstream file(path);
        if (!file) throw std::runtime_error("it cannot be opened");
        load(decodeJson(std::string(std::istreambuf_iterator<char>(file), {})));
    } catch (const std::exception& error) {
        throw std::runtime_error(
            fmt::format("i18n.loadFile cannot load {}: {}", path.string(), error.what()));
    }
}

std::optional<std::string> TranslationStore::translate(std::string_view key,
                                                       const TranslationOptions& options) const {
    if (key.empty()) refuse("translate", kText, "key");

    const auto match = find(key, options);
    if (match.node != nullptr && match.node->isText()) return interpolate(match.node->text, options);
    if (match.node != nullptr && match.node->isPlural()) {
        return interpolate(pluralForm(match, options.count.value_or(1)), options);
    }
    // A plain group ends here too: `find` stops at the first locale that has the key, whatever the
    // node holds, and later locales are not tried.
    return options.defaultText;
}

const TranslationNode* TranslationStore::getNode(std::string_view key,
                                                 const TranslationOptions& options) const {
    return find(key, options).node;
}

TranslationStore::Match TranslationStore::find(std::string_view key,
                                               const TranslationOptions& options) const {
    const auto segments = segmentsOf(key);
    // The chain's codes are joined with "-", so texts for "pt_BR" are looked up under "pt-BR". A
    // key without segments matches the locale's whole tree.
    for (auto& locale : variants::fallbacks(options.locale.value_or(locale_), fallbackLocale_)) {
        const auto* node = root_.child(locale);
        for (const auto segment : segments) {
            if (node != nullptr) node = node->child(segment);
        }
        if (node != nullptr) return {node, std::move(locale)};
    }
    return {};
}

// Needs a match that `isPlural`. A chooser gets the full code of the locale where the text was
// found, while `plural_` gets just its language. A form that is absent or empty gives way to
// `Other`.
const std::string& TranslationStore::pluralForm(const Match& match, double count) const {
    const auto category =
        chooser_ ? chooser_(count, match.locale) : plural_.get(variants::root(match.locale), count);
    const auto* form = match.node->child(nameOf(category));
    if (form == nullptr || !form->isText()) form = match.node->child(nameOf(PluralCategory::Other));
    return form->text;
}

// Leaving out the chooser removes the previous one, since it belonged to the old locale.
void TranslationStore::setLocale(std::string locale, PluralChooser chooser) {
    if (locale.empty()) refuse("setLocale", kText, "newLocale");
    locale_ = std::move(locale);
    chooser_ = std::move(chooser);
}

void TranslationStore::setFallbackLocale(std::string locale) {
    if (locale.empty()) refuse("setFallbackLocale", kText, "newFallbackLocale");
    fallbackLocale_ = std::move(locale);
}

void TranslationStore::setDefaultLocale(std::string locale) {
    if (locale.empty()) refuse("setDefaultLocale", kText, "newDefaultLocale");
    defaultLocale_ = std::move(locale);
}

// The default locale itself survives, and any custom chooser goes, as `setLocale` is called
// without one.
void TranslationStore::reset() {
    root_ = {};
    plural_.reset();
    setLocale(defaultLocale_);
    setFallbackLocale(defaultLocale_);
}

}  // namespace qz::i18n
