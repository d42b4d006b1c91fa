/*
 * Checks what the logger prints, what it adds to its file, and what happens when the file cannot
 * be written. The fixture turns debug on before the library starts, since a release build logs
 * nothing. Each call prints its arguments under a label with the level and a number that starts
 * again at 1.
 */
#include "qzkivolibrary/core/QZLogger.hpp"

#include <gmock/gmock.h>

#include <nlohmann/json.hpp>

#include "support/LibraryFixture.hpp"

namespace qz::test {
namespace {

using testing::HasSubstr;

struct QZLoggerTest : LibraryFixture {
    QZLoggerTest() { config.configQZ.debug = true; }
    std::optional<std::string> logFile() {
        return engine().files.readIfPresent(QZLogger::kLogFile, engine::Directory::Documents);
    }
};

TEST_F(QZLoggerTest, PrintsEachArgumentWithItsLabelAndAddsTextsAndNumbersToTheFile) {
    const Json record{{"key", "value"}};
    library();  // its start-up prints too
    testing::internal::CaptureStdout();
    // std::cref hands the record over without copying it. It is printed, but the file gets only
    // texts and numbers: "a" and 3 are there, the record is not.
    library().logger.info({"a", std::cref(record), 3.0});
    library().logger.log(LoggerLevel::Critical, {"b"});
    const std::string printed = testing::internal::GetCapturedStdout();
    // Each logged call begins with an empty line.
    EXPECT_THAT(printed, testing::StartsWith("\nINFO:1: a\nINFO:2: "));
    EXPECT_THAT(printed, HasSubstr("value"));
    EXPECT_THAT(printed, HasSubstr("INFO:3: 3\n"));
    EXPECT_THAT(printed, testing::EndsWith("3\n\nCRITICAL:1: b\n"));
    EXPECT_EQ(logFile(), "a\n3\nb\n");
}

TEST_F(QZLoggerTest, AReleaseBuildLogsNothing) {
    config.configQZ.debug = false;
    library().logger.warning({"quiet"});
    // Not merely empty: without debug the file is never created.
    EXPECT_EQ(logFile(), std::nullopt);
}

TEST_F(QZLoggerTest, AFailedWriteIsReportedAndTheLogKeepsItsLines) {
    library().logger.error({"first"});
    engine().files.setFaultInjector([](engine::FileOperation operation, const std::filesystem::path&) {
        // Returning 0 lets the other file operations through, so just the write fails, as on a
        // full disk.
        return operation == engine::FileOperation::Write ? ENOSPC : 0;
    });
    library().logger.error({"second"});
    engine().files.setFaultInjector({});
    EXPECT_THAT(takeErrors(), testing::ElementsAre(HasSubstr("QZLogger")));
    // The line logged before the failure must survive; the check leaves open what follows it.
    EXPECT_THAT(logFile().value(), testing::StartsWith("first\n"));
}

}  // namespace
}  // namespace qz::test
