/*
 * Checks what a start of the library makes of the stored data version, the last logged app version
 * and the build's own settings. Settings and analytics hits outlive restart(), so a test plays
 * several installs of one app by restarting with other build settings or another config. The work
 * happens when the library is next asked for, which is why some tests call library() just to
 * capture what it prints.
 */
#include "qzkivolibrary/storage/QZVersion.hpp"

#include <gmock/gmock.h>

#include "support/LibraryFixture.hpp"

namespace qz::test {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::Not;

class VersionTest : public LibraryFixture {
protected:
    // The settings are written after the restart and before the library is next used, so that
    // start already sees the new build.
    void install(std::string_view buildSettings) {
        restart();
        writeResource("QZBuildSettings.json", buildSettings);
    }
    // Removes the other hits from the recorded list itself, not just from the copy returned.
    std::vector<std::string> generalHits() {
        std::erase_if(analytics.hits, [](const std::string& hit) { return !hit.starts_with("QZ-General/"); });
        return analytics.hits;
    }
    int storedVersion() { return library().settings.read(kQZVersionNumber, -1); }
};

TEST_F(VersionTest, SetsUpOnceAndLogsTheInstallAndEachUpdate) {
    int setUps = 0;
    config.version.initialSetup = {[&](const VersionedStores&) { ++setUps; }};
    install(R"({"version": "1.0"})");
    EXPECT_FALSE(library().version.isExistingInstall());
    // The same build again logs nothing; the change to 1.1 logs one update, and its repeat nothing
    // more.
    for (const char* build : {R"({"version": "1.0"})", R"({"version": "1.1"})", R"({"version": "1.1"})"}) {
        install(build);
        EXPECT_TRUE(library().version.isExistingInstall());
    }
    EXPECT_EQ(setUps, 1);
    EXPECT_THAT(generalHits(), ElementsAre("QZ-General/Install/1.0", "QZ-General/Update/1.1"));
}

TEST_F(VersionTest, LogsAnUpdateForWhatWasInstalledBeforeAndANewInstallForADamagedLog) {
    // The data version decides whether the install is an existing one; the logged version decides
    // the hit. A readable log gives an update even with the data version removed, and a missing
    // log does so when the data version is there. A trailing space is enough to make the log
    // damaged, which costs one error and counts as a new install.
    const struct {
        bool dataVersion;
        Json logged;  // null for none
        const char* hit;
        bool damaged;
    } cases[] = {
        {true, nullptr, "QZ-General/Update/1.1", false},  // an install from before versions were logged
        {false, "0.9-Alpha.Zz+build", "QZ-General/Update/1.1", false},
        {false, "1.0 ", "QZ-General/Install/1.1", true},
        {false, "", "QZ-General/Install/1.1", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.logged.dump());
        install(R"({"version": "1.0"})");
        auto& settings = library().settings;
        if (!c.dataVersion) settings.remove(kQZVersionNumber);
        settings.write("kLoggedVersion", c.logged);
        forgetGeneration(std::string(QZSettingsFile::kFileName));
        // Drops the hits of the 1.0 start, so that the second install's alone are compared.
        analytics.hits.clear();
        install(R"({"version": "1.1"})");
        EXPECT_EQ(library().version.isExistingInstall(), c.dataVersion);
        EXPECT_THAT(generalHits(), ElementsAre(c.hit));
        EXPECT_EQ(takeErrors().size(), c.damaged ? 1U : 0U);
        EXPECT_EQ(library().settings.read<std::string>("kLoggedVersion"), "1.1");
    }
}

TEST_F(VersionTest, ADamagedDataVersionIsWrittenAgainAndTheInstallStaysKnown) {
    ASSERT_EQ(storedVersion(), 1);
    int setUps = 0;
    config.version.initialSetup = {[&](const VersionedStores&) { ++setUps; }};
    // Zero is not accepted as a data version. It is reported and replaced by 1, without running
    // the initial setup as a fresh install would.
    library().settings.write(kQZVersionNumber, 0);
    forgetGeneration(std::string(QZSettingsFile::kFileName));
    restart();
    EXPECT_EQ(storedVersion(), 1);
    EXPECT_THAT(takeErrors(), ElementsAre(HasSubstr("QZVersionNumber")));
    restart();
    EXPECT_TRUE(library().version.isExistingInstall());
    EXPECT_EQ(storedVersion(), 1);
    EXPECT_EQ(setUps, 0);
}

TEST_F(VersionTest, AFailedMigrationGoesOnAtTheNextStartAndNeverGoesBack) {
    ASSERT_EQ(storedVersion(), 1);
    std::string ran;
    bool mended = false;
    // Each fixture notes its number and then returns whether it succeeded. From version 1 the
    // first start runs 2, passes 3, which has no fixture, and fails at 4, leaving version 3. The
    // next start resumes at 4 and reaches 5, so ran is "244".
    config.version = {.version = 5,
                      .fixtures = {{2, [&](const VersionedStores&) { return ran += '2', true; }},
                                   {4, [&](const VersionedStores&) { return ran += '4', mended; }}}};
    restart();
    EXPECT_THAT(printedBy([&] { library(); }),
                HasSubstr("failed when running fixture #4! (current version: 3)"));

    mended = true;
    restart();
    EXPECT_EQ(storedVersion(), 5);
    EXPECT_EQ(ran, "244");
    restart();
    EXPECT_THAT(printedBy([&] { library(); }), Not(HasSubstr("QZVersion")));  // already at its version

    config.version.version = 2;
    restart();
    EXPECT_THAT(printedBy([&] { library(); }), HasSubstr("update version is older that current version!"));
    EXPECT_EQ(storedVersion(), 5);
}

TEST_F(VersionTest, BlocksOnlyABuildBelowTheRemoteMinimum) {
    // A build equal to the minimum passes. A build code may be a string, as "12" below 13 is
    // blocked, but a minimum given as a string blocks nothing, nor does a build without a code.
    const struct {
        const char* build;
        const char* tags;
        bool valid;
        bool canClose;
    } cases[] = {
        {R"({"versionCode": 12})", R"({"MinimumVersionCode": 12})", true, true},
        {R"({"versionCode": "12"})", R"({"MinimumVersionCode": 13, "VersionBlockerPopupDoesntClose": true})",
         false, false},
        {R"({"versionCode": 12})", R"({"MinimumVersionCode": "13"})", true, true},
        {"{}", R"({"MinimumVersionCode": 13})", true, true},
    };
    config.tags.fileList = {"Versions.json"};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.tags);
        install(c.build);
        writeResource("Versions.json", c.tags);
        EXPECT_EQ(library().versionChecker.validateAppVersion(), c.valid);
        EXPECT_EQ(library().versionChecker.canCloseBlockedVersionPopup(), c.canClose);
    }
}

TEST_F(VersionTest, DamagedBuildSettingsAreReportedAndTheVersionIsUnknown) {
    install(R"({"version": )");
    EXPECT_FALSE(core().buildSettings);
    EXPECT_THAT(takeErrors(), ElementsAre(HasSubstr("QZBuildSettings.json")));
    EXPECT_THAT(generalHits(), ElementsAre("QZ-General/Install/Unknown"));
}

}  // namespace
}  // namespace qz::test
