/*
 * Prints labelled arguments to standard output and copies texts and numbers to a log file. Each
 * way of logging ends in `customPrint`, which alone checks the debug setting before printing. A
 * file error goes to the error sink, and the loop carries on with the next argument.
 */
#include "qzkivolibrary/core/QZLogger.hpp"

#include <fmt/format.h>

#include <cstdio>
#include <nlohmann/json.hpp>

#include "engine/Engine.hpp"
#include "qzkivolibrary/core/CoreContext.hpp"
#include "qzkivolibrary/core/ErrorSink.hpp"
#include "qzkivolibrary/core/Print.hpp"
#include "qzkivolibrary/core/PrintTable.hpp"

namespace qz {

QZLogger::QZLogger(const CoreContext& core) : core_(core) {
    // Without a buffer, output appears at once and is not lost if the program dies right after.
    if (core.configQZ.debug) std::setvbuf(stdout, nullptr, _IONBF, 0);
}

void QZLogger::log(LoggerLevel level, std::initializer_list<LogArgument> arguments) {
    // With no default case, compilers that check enum switches can point out a level left out
    // here.
    switch (level) {
        case LoggerLevel::Info: return customPrint("INFO", arguments);
        case LoggerLevel::Warning: return customPrint("WARNING", arguments);
        case LoggerLevel::Error: return customPrint("ERROR", arguments);
        case LoggerLevel::Critical: return customPrint("CRITICAL", arguments);
    }
}

void QZLogger::customPrint(std::string_view label, std::initializer_list<LogArgument> arguments) {
    if (!core_.configQZ.debug) return;
    printLine("");
    int number = 0;
    for (const LogArgument& argument : arguments) {
        // Records take a number too: a text, a record and a number are labelled 1, 2 and 3, though
        // only 1 and 3 reach the file.
        std::fputs(fmt::format("{}:{}: ", label, ++number).c_str(), stdout);
        if (const auto* record = std::get_if<std::reference_wrapper<const Json>>(&argument)) {
            printTable(record->get());
            continue;
        }
        // Records have been dealt with above, so whatever is not a string is a double.
        const std::string text = std::holds_alternative<std::string>(argument)
                                     ? std::get<std::string>(argument)
                                     : encodeJson(jsonNumber(std::get<double>(argument)));
        printLine(text);
        // Appended, so that an interruption loses at most this line.
        try {
            // The file gets the bare text, without label or number.
            core_.engine.files.append(kLogFile, engine::Directory::Documents, text + "\n");
        } catch (const engine::FileError& failure) {
            core_.errors.sendErrorHit(fmt::format("QZLogger: {}", failure.what()));
        }
    }
}

}  // namespace qz
