/*
 * Checks a module loader that looks modules up by dotted path, runs each body on demand and keeps
 * the result. Each test defines modules that yield their own path, so the value returned tells
 * which definition was served. A missing module gives null in silence, while a body that throws
 * gives null and a message in the error sink.
 */
#include "qzkivolibrary/core/QZRequire.hpp"

#include <gmock/gmock.h>

#include "qzkivolibrary/core/Assert.hpp"
#include "qzkivolibrary/core/ConfigQZ.hpp"
#include "support/RecordingSinks.hpp"

namespace qz::test {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using Module = const std::string;

class RequireTest : public testing::Test {
protected:
    void define(
        const std::string& path, const std::function<void()>& body = [] {}) {
        modules.define<Module>(path, [=] {
            body();
            return std::make_shared<Module>(path);
        });
    }

    RecordingErrorSink errors;
    ConfigQZ config;
    // The pairs at the end are substitutions, from the name asked for to the name served in its
    // place.
    QZRequire modules{
        errors, config, {{"widget", "lib.widget"}, {"Bare", "Other"}, {"Pinned", "QZStyle-v1"}}};
};

TEST_F(RequireTest, ResolvesSubstitutesAndVersionsSilently) {
    for (const char* path : {"lib.QZStyle", "qzkivolibrary.old.QZStyle-v1", "lib.widget", "a.widget",
                             "a.Other", "art.Hud-sheet"}) {
        define(path);
    }
    // Each pair is the path asked for and the path served. An exact match wins, so the hyphen in
    // art.Hud-sheet is kept, while lib.QZStyle-v9 has no module of its own and falls back to
    // lib.QZStyle.
    const std::pair<const char*, const char*> cases[] = {
        {"any.QZStyle-v1", "qzkivolibrary.old.QZStyle-v1"},
        {"lib.QZStyle-v9", "lib.QZStyle"},
        {"lib.QZStyle-", "lib.QZStyle"},
        {"art.Hud-sheet", "art.Hud-sheet"},
        {"widget", "lib.widget"},
        {"a.widget-v2", "a.widget"},
        {"a.Bare", "a.Other"},
        {"Pinned", "qzkivolibrary.old.QZStyle-v1"},
        {"lib.Missing", "nothing"},
        {"", "nothing"},
    };
    for (const auto& [asked, served] : cases) {
        const auto module = modules.require<Module>(asked);
        EXPECT_EQ(module ? *module : "nothing", served) << asked;
    }
    // oldRequire takes the path as it stands, without the substitution that serves "widget" above,
    // and throws when nothing is defined there.
    EXPECT_THROW(std::ignore = modules.oldRequire<Module>("widget"), ModuleNotFound);
    EXPECT_THAT(errors.messages, IsEmpty());
}

TEST_F(RequireTest, RunsAModuleOnceAndLooksAgainForAMissingOne) {
    int runs = 0;
    EXPECT_FALSE(modules.require<Module>("lib.widget"));
    define("lib.widget", [&] { ++runs; });
    // The pointers are compared, so both names have to lead to one and the same instance.
    EXPECT_EQ(modules.require<Module>("lib.widget"), modules.require<Module>("widget"));
    EXPECT_EQ(runs, 1);
    // Asking for a module as another type gives null.
    EXPECT_FALSE(modules.require<int>("lib.widget"));
}

TEST_F(RequireTest, ReportsEveryFailedLoadEvenOneThatSaysNotFound) {
    // The text resembles that of a missing module, yet this is a failed load and has to be
    // reported.
    define("Broken", [] { fail("config not found!"); });
    define("NeedsMissing", [&] { std::ignore = modules.oldRequire<Module>("Missing"); });
    // The second request for Broken gets the remembered error, marked with a prefix.
    for (const char* path : {"Broken", "Broken", "NeedsMissing"}) EXPECT_FALSE(modules.require<Module>(path));
    EXPECT_THAT(
        errors.messages,
        ElementsAre(
            "QZRequire: require for 'Broken' failed with message: config not found!",
            "QZRequire: require for 'Broken' failed with message: (loop or previous error) config not found!",
            "QZRequire: require for 'NeedsMissing' failed with message: module 'Missing' not found"));
}

TEST_F(RequireTest, ACycleIsReportedInsteadOfRecursing) {
    // The inner request finds its module still loading and gets null, after which the body can
    // finish and the outer request succeeds.
    define("Loop", [&] { EXPECT_FALSE(modules.require<Module>("Loop")); });
    EXPECT_TRUE(modules.require<Module>("Loop"));
    EXPECT_THAT(errors.messages, ElementsAre(testing::HasSubstr("(loop or previous error)")));
}

TEST(RelativePath, NamesSiblingsAndClimbsNoFurtherThanTheRoot) {
    EXPECT_EQ(relativePath("Data", "a.b.Screen"), "a.b.Data");
    // The last word of the second path is dropped first, leaving a.b, and the climb then leaves a.
    EXPECT_EQ(relativePath("../c.Style", "a.b.Screen"), "a.c.Style");
    EXPECT_EQ(relativePath("../../../x", "a.Screen"), "x");
    EXPECT_EQ(relativePath("Util", "main"), "Util");
}

}  // namespace
}  // namespace qz::test
