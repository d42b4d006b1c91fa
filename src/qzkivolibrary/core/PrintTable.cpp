#include "qzkivolibrary/core/PrintTable.hpp"

#include "qzkivolibrary/core/Print.hpp"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <span>
#include <vector>

namespace qz {
namespace {

/// Device logs cut long messages short.
constexpr std::size_t kLinesPerChunk = 7000;

std::string textForm(const Json& value) {
    if (value.is_string()) return value.get<std::string>();
    if (value.is_null()) return "nil";
    return isTable(value) ? "table" : encodeJson(value);
}

class Dump {
public:
    Dump(const Json& value, const PrintTableOptions& options)
        : options_(options),
          step_(options.customIndent.empty()
                    ? std::string(static_cast<std::size_t>(std::max(options.indentSize, 0)), ' ')
                    : options.customIndent) {
        if (!isTable(value)) {
            lines_.push_back(step_ + textForm(value));
            return;
        }
        lines_.push_back(step_ + textForm(value) + " {");
        addContents(value, step_ + step_, 1);
        lines_.push_back(step_ + "}");
    }

    [[nodiscard]] std::span<const std::string> lines() const { return lines_; }

private:
    void addContents(const Json& table, const std::string& indent, int depth) {
        if (depth > options_.maxDepth) {
            lines_.push_back(indent + "(max depth limit reached)");
            return;
        }
        int position = 0;
        for (const auto& [name, value] : table.items()) {
            const Json key = table.is_array() ? Json(++position) : Json(name);
            const std::string start = fmt::format("{}[{}] = ", indent, injectiveToString(key));
            if (options_.skipKeys.contains(textForm(key))) {
                lines_.push_back(start + "(skipped),");
            } else if (!isTable(value)) {
                lines_.push_back(start + injectiveToString(value) + ",");
            } else if (options_.skipValues.contains(&value)) {
                lines_.push_back(start + textForm(value) + " { (skipped) },");
            } else {
                lines_.push_back(start + textForm(value) + " {");
                addContents(value, indent + step_, depth + 1);
                lines_.push_back(indent + "},");
            }
        }
    }

    const PrintTableOptions& options_;
    std::string step_;
    std::vector<std::string> lines_;
};

}  // namespace

std::string injectiveToString(const Json& value) {
    return value.is_string() ? '"' + textForm(value) + '"' : textForm(value);
}

void printTable(const Json& value, const PrintTableOptions& options) {
    const Dump dump(value, options);
    const auto lines = dump.lines();
    for (std::size_t first = 0; first < lines.size(); first += kLinesPerChunk) {
        const auto chunk = lines.subspan(first, std::min(kLinesPerChunk, lines.size() - first));
        qz::print("printTable call {}:\n{}", first == 0 ? "" : "(cont.) ", fmt::join(chunk, "\n"));
    }
}

}  // namespace qz
