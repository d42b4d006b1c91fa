/*
 * Tests the text side of localization: filling placeholders, ordering the locales to search,
 * choosing plural forms, and the store that combines them. The store walks the fallback chain for
 * a key, picks the plural form by the language in which the text was found, and interpolates the
 * result. These parts are built directly here, without the library or an engine, so each test
 * starts with an empty store.
 */
#include "qzkivolibrary/ui/i18n/TranslationStore.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "qzkivolibrary/ui/i18n/Interpolate.hpp"
#include "qzkivolibrary/ui/i18n/Variants.hpp"

namespace qz::i18n {
namespace {

using nlohmann::json;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::ThrowsMessage;

TEST(Interpolate, FillsNamedFormattedAndPositionalPlaceholders) {
    // The count can be used as a variable as well. Values without a name are consumed in order by
    // the plain formats, so %02d takes 3 and %s takes 10.
    const TranslationOptions options{
        .count = 2, .variables = {{"name", "Ann"}, {"n", 4.7}, {"odd", "a\"b"}}, .values = {3, 10}};
    // A doubled percent sign becomes a single one and shields what follows, so "%%{name}" stays
    // "%{name}". Spaces inside the brackets are ignored, d drops the fraction of 4.7, and q adds
    // quotes and escapes.
    const std::pair<const char*, const char*> cases[] = {
        {"%{ name } has %{count}", "Ann has 2"},
        {"%{missing}", "nil"},
        {"%%{name} %%<n>.d 100%% done", "%{name} %<n>.d 100% done"},
        {"%<n>.d, %< n >.g, %<odd>.q", R"(4, 4.7, "a\"b")"},
        {"Level %02d of %s", "Level 03 of 10"},
    };
    for (const auto& [text, expected] : cases) EXPECT_EQ(interpolate(text, options), expected);
}

TEST(Interpolate, InsertsValuesLiterally) {
    // Inserted text is not scanned again. If it were, the "%d" inside the value would be taken as
    // a format and "%{off}" as a variable.
    EXPECT_EQ(interpolate("%{sale} then %s", {.variables = {{"sale", "50%d %{off}"}}, .values = {"100%"}}),
              "50%d %{off} then 100%");
}

TEST(Interpolate, RefusesMalformedTemplates) {
    // A missing name is "nil" in the %{} form, but an error where a number format needs a value.
    // In the last template the single value is spent by the first %d.
    for (const char* text : {"100% done", "ends in %", "%{open", "%<missing>.d", "%<n>.", "%d and %d"}) {
        EXPECT_THROW((void)interpolate(text, {.values = {1}}), std::invalid_argument) << text;
    }
}

TEST(LocaleVariants, ChainsRunFromTheMostSpecificCodeToTheFallback) {
    // Underscores become hyphens, and one trailing part is dropped at each step.
    EXPECT_THAT(variants::ancestry("zh_Hant_TW"), ElementsAre("zh-Hant-TW", "zh-Hant", "zh"));
    EXPECT_THAT(variants::fallbacks("en", "en"), ElementsAre("en"));
    EXPECT_THAT(variants::fallbacks("en-GB", "en"), ElementsAre("en-GB", "en"));
    // A fallback that is a closer form of the same locale goes first, so "en-GB" precedes "en".
    EXPECT_THAT(variants::fallbacks("en", "en-GB"), ElementsAre("en-GB", "en"));
    // The relation is judged by whole parts: "eng" starts with "en" but is a different language.
    EXPECT_THAT(variants::fallbacks("eng", "en"), ElementsAre("eng", "en"));
    // Two regions of one language each bring their own ancestry, so "pt" appears twice.
    EXPECT_THAT(variants::fallbacks("pt-BR", "pt-PT"), ElementsAre("pt-BR", "pt", "pt-PT", "pt"));
}

TEST(Plural, FollowsEachLanguagesRule) {
    // One letter per count: zero, one, two, few, many, and "." for other.
    constexpr double kCounts[] = {0, 1, 1.5, 2, 3, 5, 6, 9, 11, 12, 20, 21, 22, 71, 101, 103, 111, 1e6};
    const std::pair<const char*, const char*> languages[] = {
        {"en", ".o................"}, {"xx", ".o................"},  {"hi", "oo................"},
        {"ar", "zo.tffffmmmmmm.fm."}, {"ja", ".................."},  {"ru", "mo.ffmmmmmmofoofmm"},
        {"br", ".o.tf..f...ot.of.m"}, {"cs", ".o.ff............."},  {"cy", "zo.tf.m..........."},
        {"fr", "ooo..............."}, {"ga", ".o.tfffm.........."},  {"gd", ".o.tffffot........"},
        {"gv", "oo.o....ooooooo.oo"}, {"se", ".o.t.............."},  {"ksh", "zo................"},
        {"lt", ".o.fffff...ofoof.."}, {"lag", "zoo..............."}, {"lv", "zo.........o.oo..."},
        {"mk", ".o.........o.oo.o."}, {"ro", "fo.fffffff....fff."},  {"mt", "fo.fffffmm.....fm."},
        {"pl", "mo.ffmmmmmmmfmmfmm"}, {"sl", ".o.tf.........of.."},  {"tzm", "oo......oooooo...."},
    };
    for (const auto& [code, expected] : languages) {
        std::string actual;
        // The category's number is the index into the letters, so their order must follow the
        // enum. The count is negated to show that the sign does not matter.
        for (const double count : kCounts) actual += "zotfm."[static_cast<int>(Plural().get(code, -count))];
        EXPECT_EQ(actual, expected) << code;
    }
}

TEST(TranslationStore, FindsKeysAlongTheFallbackChain) {
    TranslationStore store;
    // Nested groups and dotted keys lead to the same place, so "menu.back" here equals a "back"
    // inside "menu".
    store.load(
        json::parse(R"({"en": {"menu": {"title": "Shop", "back": "Back"}}, "pt": {"menu.back": "Voltar"}})"));
    store.setLocale("pt-BR");

    // Empty parts of a key are skipped. The title exists only in English, which is reached after
    // pt-BR and pt.
    EXPECT_EQ(store.translate("menu..title."), "Shop");
    EXPECT_EQ(store.translate("menu.back"), "Voltar");
    EXPECT_EQ(store.translate("menu.back", {.locale = "en"}), "Back");
    // The key goes on below a text, which has no children, so nothing is found.
    EXPECT_EQ(store.translate("menu.title.more"), std::nullopt);
    // The default text is returned as it stands; interpolating it would throw because of the lone
    // percent sign.
    EXPECT_EQ(store.translate("nothing", {.defaultText = "100%"}), "100%");
    EXPECT_EQ(store.getNode("menu", {.locale = "en"})->children.size(), 2U);

    store.setDefaultLocale("fr");
    // A reset drops the texts and returns to the default locale, which is why that is changed
    // first.
    store.reset();
    EXPECT_EQ(store.getLocale(), "fr");
    EXPECT_EQ(store.getNode("menu", {.locale = "en"}), nullptr);
}

TEST(TranslationStore, ChoosesThePluralByTheLanguageOfTheText) {
    TranslationStore store;
    store.loadContext(
        "en",
        json::parse(R"({"rides": {"one": "%{count} ride", "few": "wrong", "other": "%{count} rides"}})"));
    store.set("en.sheep", {{PluralCategory::Other, "sheep"}});
    store.setLocale("pl");

    // Polish calls 2 few, but the text is English, whose rule says other. Using the active
    // locale's rule would give "wrong".
    EXPECT_EQ(store.translate("rides", {.count = 2}), "2 rides");
    // Without a count the one form is taken, and its placeholder is filled with "nil".
    EXPECT_EQ(store.translate("rides"), "nil ride");
    // English asks for the one form here; as it is missing, the other form takes its place.
    EXPECT_EQ(store.translate("sheep", {.count = 1}), "sheep");

    // A function passed with the locale overrides the language rules, so 2 now takes the one form.
    store.setLocale("pl", [](double, std::string_view) { return PluralCategory::One; });
    EXPECT_EQ(store.translate("rides", {.count = 2}), "2 ride");
}

TEST(TranslationStore, ALanguageWithoutARuleOfItsOwnFollowsTheReplaceableDefault) {
    TranslationStore store;
    store.loadContext("xx", json::parse(R"({"rides": {"one": "%{count} ride", "few": "%{count} rides, few",
                                                      "other": "%{count} rides"}})"));
    store.setLocale("xx");
    EXPECT_EQ(store.translate("rides", {.count = 2}), "2 rides");

    // Only languages without their own rule are affected: "xx" changes, while "en" still answers
    // other for 2.
    store.plural().setDefaultFunction(
        [](double n) { return n > 1 ? PluralCategory::Few : PluralCategory::One; });
    EXPECT_EQ(store.translate("rides", {.count = 2}), "2 rides, few");
    EXPECT_EQ(store.translate("rides", {.count = 1}), "1 ride");
    EXPECT_EQ(store.plural().get("en", 2), PluralCategory::Other);

    store.plural().reset();
    EXPECT_EQ(store.translate("rides", {.count = 2}), "2 rides");
}

TEST(TranslationStore, RefusesAnythingButTextsAndGroups) {
    // A list is refused for its numeric key, counted from 1, before its content matters. In the
    // last row "a" is already a text, so nothing can be stored below it.
    const std::pair<const char*, const char*> cases[] = {
        {R"({"a": 3})",
         "i18n.load requires a non-empty string or table on its en.a. Got 3 (a number value)."},
        {R"({"a": ""})", "on its en.a. Got  (a string value)."},
        {R"({"a": ["x"]})", "i18n.load requires a non-empty string on its en.a.1. Got 1 (a number value)."},
        {R"({"a": "x", "a.b": "y"})", "cannot store en.a.b"},
    };
    for (const auto& [data, message] : cases) {
        EXPECT_THAT([&] { TranslationStore().loadContext("en", json::parse(data)); },
                    ThrowsMessage<std::invalid_argument>(HasSubstr(message)));
    }
}

TEST(TranslationStore, AGroupIsNoTextAndPluralFormsNeedTheirOther) {
    TranslationStore store;
    // The word "one" alone does not make a plural entry: beside "title" it is an ordinary key, so
    // "menu" remains a group.
    store.loadContext("en", json::parse(R"({"menu": {"title": "Park", "one": "a ride"}})"));
    EXPECT_EQ(store.translate("menu", {.defaultText = "none"}), "none");
    EXPECT_EQ(store.translate("menu.title"), "Park");
    EXPECT_THROW(store.set("en.sheep", {{PluralCategory::One, "sheep"}}), std::invalid_argument);
    // The refused entry has left nothing behind.
    EXPECT_EQ(store.translate("sheep", {.defaultText = "none"}), "none");
}

}  // namespace
}  // namespace qz::i18n
