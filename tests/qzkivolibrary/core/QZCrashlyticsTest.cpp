/*
 * Follows errors from where they are thrown to where they are reported, shown or printed, and
 * checks how a stack trace is split into frames. An error escaping a timer counts as unhandled,
 * while safeCall catches one and marks it as recoverable. The debug setting decides whether an
 * alert appears. When the reporter fails or is missing, the error must still come out on standard
 * output.
 */
#include "qzkivolibrary/core/QZCrashlytics.hpp"

#include <gmock/gmock.h>

#include "qzkivolibrary/core/Assert.hpp"
#include "qzkivolibrary/core/Traceback.hpp"
#include "support/LibraryFixture.hpp"
#include "support/RecordingCrashlytics.hpp"

namespace qz::test {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

class CrashlyticsTest : public LibraryFixture {
protected:
    void throwFromATimer() {
        // Nothing in the callback catches the error, so it escapes to the engine's handling;
        // step() runs the frame in which the 0 ms timer fires.
        core().timer.start(0, [] { fail("uncaught"); }).detach();
        step();
    }
    std::string alertTitle() { return engine().alerts.current() ? engine().alerts.current()->title : "none"; }
};

TEST_F(CrashlyticsTest, ReportsEveryKindAndCountsOnlyUnhandledErrors) {
    throwFromATimer();
    core().errors.sendErrorHit("event");
    library().crashlytics.logVeskException({});
    // The lambda must stay on the very next line, since the reported stack is searched for this
    // number.
    const int line = __LINE__ + 1;
    const auto thrower = []() -> int { fail("caught"); };
    EXPECT_FALSE(safeCall(core().errors, thrower));
    EXPECT_EQ(safeCall(core().errors, std::plus{}, 1, 2), 3);

    EXPECT_THAT(takeErrors(),
                ElementsAre("uncaught", "event", "No message given to QZCrashlytics.logVeskException.",
                            "(safecall) caught"));
    EXPECT_THAT(crashReporter().lastStack,
                HasSubstr(fmt::format(R"(QZCrashlyticsTest.cpp","line":{},)", line)));
    // Four errors were reported, but two count: the one from the timer and the logVeskException
    // call. The event and the caught error were handled.
    EXPECT_EQ(crashReporter().integers["Vesk Errors This Session"], 2);
    EXPECT_EQ(alertTitle(), "none");
}

TEST_F(CrashlyticsTest, DebugBuildsShowEachError) {
    config.configQZ.debug = true;
    const auto printed = printedBy([&] {
        safeCall(core().errors, [] { fail("caught"); });
        EXPECT_EQ(alertTitle(), "Recoverable error");
        throwFromATimer();
        EXPECT_EQ(alertTitle(), "Serious error");
    });
    EXPECT_THAT(printed, HasSubstr("QZ - Serious error: uncaught stack traceback:"));
    EXPECT_THAT(takeErrors(), testing::IsSupersetOf({"(safecall) caught", "uncaught"}));
}

TEST_F(CrashlyticsTest, ABrokenReporterStopsNobody) {
    crashReporter().broken = true;
    EXPECT_THAT(printedBy([&] { core().errors.sendErrorHit("event"); }),
                HasSubstr("QZCrashlytics - Error Handling Error: the reporter is broken"));
    EXPECT_THAT(printedBy([&] { throwFromATimer(); }), HasSubstr(R"(["errorMessage"] = "uncaught")"));
}

TEST_F(CrashlyticsTest, WithoutThePluginErrorsArePrinted) {
    // Without the plugin, the call is printed under the plugin's name with its arguments: the
    // message, then the stack.
    plugins.add<CrashlyticsPlugin>(nullptr, CrashlyticsPlugin::kName);
    EXPECT_THAT(printedBy([&] { throwFromATimer(); }),
                HasSubstr("plugin.crashlytics: Calling method 'logVeskException': \tuncaught\t[{"));
}

TEST(Traceback, EveryLineAfterTheHeaderBecomesAFrame) {
    // An entirely empty line gives no frame, but a line with just a tab gives one of unknown
    // place. Paths are cut after the last "/Kivo/", and the angle brackets go from "function
    // <S:12>" but stay in "f<int>".
    const auto text =
        "message\nstack traceback:\n\tS:45: in function <S:12>\n\n\t[C]: in f<int>\n\t[C]: ?\n\t\n"
        "\t/Users/me/Kivo/x/Kivo/a:1: in function </Users/me/Kivo/b:2>";
    EXPECT_THAT(parseTraceback(text, true),
                ElementsAre(StackFrame{"S", 45, "function S:12"}, StackFrame{"[C]", 0, "f<int>"},
                            StackFrame{"[C]", 0, "?"}, StackFrame{"Unknown file", 0, "Unknown location"},
                            StackFrame{"kivo/a", 1, "function kivo/b:2"}));
    // Without a header no line is dropped, so both become frames.
    EXPECT_EQ(parseTraceback("no\nheader").size(), 2U);
}

}  // namespace
}  // namespace qz::test
