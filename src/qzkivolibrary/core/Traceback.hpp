#pragma once

#include <source_location>
#include <string>
#include <string_view>
#include <vector>

namespace qz {

struct StackFrame {
    std::string file;
    int line = 0;
    std::string location;

    bool operator==(const StackFrame&) const = default;
};

/// The traceback text of one place in the code, in the form that `parseTraceback` reads.
[[nodiscard]] std::string traceback(std::source_location where);

/// Splits a traceback into frames and never fails: a line that fits no form is an unknown frame.
/// `shortenBuildPaths` cuts the absolute paths that iOS builds carry.
[[nodiscard]] std::vector<StackFrame> parseTraceback(std::string_view text, bool shortenBuildPaths = false);

}  // namespace qz
