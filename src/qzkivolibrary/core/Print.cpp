#include "qzkivolibrary/core/Print.hpp"

#include <cstdio>

namespace qz {

void printLine(std::string_view line) {
    std::fwrite(line.data(), 1, line.size(), stdout);
    std::fputc('\n', stdout);
}

}  // namespace qz
