#pragma once

#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>
#include <variant>

#include "qzkivolibrary/core/Json.hpp"

namespace qz {

struct CoreContext;

/// The debug level is the information level.
enum class LoggerLevel { Info, Warning, Error, Critical };

/// A text or a number is printed and kept in the log file; a record is only printed.
using LogArgument = std::variant<std::string, double, std::reference_wrapper<const Json>>;

/// The developers' leveled log: each argument is printed with its label and number, and texts and numbers are
/// added to "log.txt" in the documents. Only a debug build logs.
class QZLogger {
public:
    static constexpr std::string_view kLogFile = "log.txt";

    explicit QZLogger(const CoreContext& core);

    void info(std::initializer_list<LogArgument> arguments) { customPrint("INFO", arguments); }
    void warning(std::initializer_list<LogArgument> arguments) { customPrint("WARNING", arguments); }
    void error(std::initializer_list<LogArgument> arguments) { customPrint("ERROR", arguments); }
    void log(LoggerLevel level, std::initializer_list<LogArgument> arguments);

    /// Does the logging for a label.
    void customPrint(std::string_view label, std::initializer_list<LogArgument> arguments);

private:
    const CoreContext& core_;
};

}  // namespace qz
