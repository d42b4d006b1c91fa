/*
 * Checks how the library picks a locale, finds texts, images, sheets and styles for it, and
 * remembers the player's choice. Tests first write resource files and set the device or config,
 * then call i18n, because the library reads them when it starts. A restart stands for the next
 * launch of the app, with the saved choice still on disk.
 */
#include "qzkivolibrary/ui/i18n/QZI18n.hpp"

#include <gmock/gmock.h>

#include "support/TestArtFixture.hpp"

namespace qz::test {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::UnorderedElementsAre;

class QZI18nTest : public TestArtFixture {
protected:
    QZI18nTest() {
        // There is no strings file for fil-PH, so it can be chosen as a locale without having any
        // texts of its own.
        config.i18n.supportedLocales = {"en", "pt", "fil-PH"};
        writeResource("localization/en/Strings.json",
                      R"({"hello": "Hello", "bye": "Bye", "QZShop Confirm": "Ours"})");
        writeResource("localization/pt/Strings.json", R"({"hello": "Olá"})");
    }

    QZI18n& i18n() { return library().i18n; }
};

TEST_F(QZI18nTest, StartsInTheNearestSupportedLocaleAndFallsBack) {
    device.language = "pt-BR";
    EXPECT_EQ(i18n().getLocale(), "pt");
    EXPECT_THAT(i18n().getAvailableLocales(), UnorderedElementsAre("en", "pt", "fil-PH"));
    EXPECT_EQ(i18n().t("hello"), "Olá");
    // The Portuguese file has no "bye", so the English text is used. An unknown key, as in the
    // next line, serves as the text itself and still has its placeholders filled.
    EXPECT_EQ(i18n().t("bye"), "Bye");
    EXPECT_EQ(i18n().t("Hi %{name}", {.variables = {{"name", "Ann"}}}), "Hi Ann");
    EXPECT_EQ(i18n().t("QZShop Confirm"), "OK") << "The library's text wins";
}

TEST_F(QZI18nTest, AThreeLetterLanguageUsesTheLocaleIdentifier) {
    device.language = "fil";
    // "fil" alone is not in the supported list; it matches only once the country is added.
    device.country = "PH";
    EXPECT_EQ(i18n().getLocale(), "fil-PH");
}

TEST_F(QZI18nTest, TheChoiceIsKeptAsAskedEvenWhenUnsupported) {
    i18n().setLocale("fr");
    // The unsupported "fr" is not used, but it is reported to analytics and saved as asked.
    EXPECT_EQ(i18n().getLocale(), "en");
    EXPECT_THAT(analytics.events, testing::Contains(R"(qz_change_locale {"qz_locale":"fr"})"));
    i18n().setFallbackLocale("pt");
    EXPECT_EQ(i18n().t("hello"), "Olá");

    restart();
    // Once a later launch supports "fr", the saved choice takes effect without being made again,
    // and the saved fallback follows it.
    config.i18n.supportedLocales.insert("fr");
    EXPECT_THAT(i18n().fallbackIterator(), ElementsAre("fr", "pt"));
}

TEST_F(QZI18nTest, DamagedFilesAreReportedByNameAndTheRestStillLoads) {
    // The three contents fail in different ways: JSON cut short, a list where a text belongs, and
    // a byte that is not valid UTF-8. Each must give exactly one error naming the file, and the
    // library's own texts must still load.
    for (const char* contents : {R"({"hello": "Hel)", R"({"hello": ["Hello"]})", "{\"hello\": \"\xFF\"}"}) {
        writeResource("localization/en/Strings.json", contents);
        EXPECT_EQ(i18n().t("QZFeedback Vote"), "Vote");
        EXPECT_THAT(takeErrors(), ElementsAre(HasSubstr("localization/en/Strings.json"))) << contents;
        restart();
    }
}

TEST_F(QZI18nTest, ADamagedChoiceCountsAsNone) {
    engine().files.write("QZI18n.json", engine::Directory::Documents, R"({"fallbackLocale": ""})");
    // The damaged file is reported and the text comes out as if no choice had been saved.
    EXPECT_EQ(i18n().t("hello"), "Hello");
    EXPECT_THAT(takeErrors(), ElementsAre(HasSubstr("QZI18n.json")));
}

TEST_F(QZI18nTest, ImagesAndSheetsComeFromTheNearestLocaleThatHasThem) {
    const auto english = SheetPaths::in("localization/en/test/", "Art");
    writeSheet(english);
    // This sheet exists but has no frames, so for Portuguese the search has to go on to the
    // English one.
    writeResource("localization/pt/test/Art-sheet.json",
                  R"({"frameIndex": {}, "sheet": {"sheetContentWidth": 1, "sheetContentHeight": 1}})");
    writeImage("localization/pt/dot.png", engine::Bitmap({1, 1}));
    EXPECT_EQ(i18n().localizeImagePath("dot.png"), "dot.png");

    i18n().setLocale("pt");
    EXPECT_EQ(i18n().localizeImagePath("dot.png"), "localization/pt/dot.png");
    // One missing frame rules a sheet out. No localized sheet has "none", so the original is
    // returned although "tile" is available in English.
    EXPECT_EQ(i18n().localizeImageSheet({"tile", "none"}, sheet), sheet);
    EXPECT_EQ(i18n().localizeTable(formats::kStateImage<int>, {{{1, "tile"}, {2, "corner"}}, sheet}).sheet,
              english);
    const auto image = style().newImage({.name = "tile", .sheet = sheet, .localize = true});
    // Comparing the sheet objects works because asking twice for the same paths gives the same
    // loaded sheet.
    EXPECT_EQ(image->sheet(), library().sheets.newImageSheet(english).imageSheet);
}

TEST_F(QZI18nTest, ARecordsOwnOptionsWinOverTheGeneralOnes) {
    const auto text = i18n().localizeTable(formats::kText,
                                           {.label = "%{a} %{b}", .labelOptions = {.variables = {{"a", 1}}}},
                                           {.variables = {{"a", 2}, {"b", 3}}});
    EXPECT_EQ(text.label, "1 3");
    // The record's variables are used up by the call, so its finished text no longer carries
    // options to be applied again.
    EXPECT_TRUE(text.labelOptions.variables.empty());
}

TEST_F(QZI18nTest, TheMostSpecificStylesheetWinsMemberByMember) {
    using Override = const StylesheetOverride<TextStyle>;
    const auto defineOverride = [&](const char* path, Override& change) {
        // The change is captured by value, since the module is built later, when the argument is
        // gone.
        core().modules.define<Override>(path, [change] { return std::make_shared<Override>(change); });
    };
    core().modules.define<const TextStyle>("Look",
                                           [&] { return std::make_shared<const TextStyle>(textStyle); });
    defineOverride("localization.pt.Look", [](TextStyle& look) { look.color = kRed; });
    // Overrides are applied from the general to the specific: English sets size 30 and blue, then
    // Portuguese changes only the colour to red. The font comes from the base style.
    defineOverride("localization.en.Look", [](TextStyle& look) { look = {look.font, 30, kBlue}; });

    const auto look = i18n().localizeStylesheet<TextStyle>("Look", {.locale = "pt"});
    EXPECT_EQ(look.font, "Test");
    EXPECT_EQ(look.size, 30);
    EXPECT_EQ(look.color, kRed);
}

}  // namespace
}  // namespace qz::test
