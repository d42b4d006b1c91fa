/*
 * Runs a text protocol: serve reads a line, splits it into a command and its arguments, and
 * carryOut turns them into a call on the Driver. lineOf then writes the fields that come back as
 * one line of JSON. Bad input is reported by throwing; serve turns the exception into an answer
 * with "ok" false and goes on to the next line.
 */
#include "playtest/Protocol.hpp"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <charconv>
#include <cmath>
#include <istream>
#include <map>
#include <stdexcept>
#include <string_view>
#include <utility>

#include "engine/desktop/SizeOption.hpp"
#include "playtest/Driver.hpp"
#include "playtest/StateJson.hpp"

namespace playtest {
namespace {

using nlohmann::json;

// getline removes only the newline, so the carriage return of a CRLF line is dropped as a blank.
constexpr std::string_view kBlanks = " \t\r";

std::string_view trimmed(std::string_view text) {
    const auto first = text.find_first_not_of(kBlanks);
    // Needed for blank text, since substr throws when it starts at npos.
    if (first == std::string_view::npos) return {};
    return text.substr(first, text.find_last_not_of(kBlanks) - first + 1);
}

/// The first word, and all that follows it.
std::pair<std::string_view, std::string_view> splitWord(std::string_view text) {
    // Expects text without leading blanks, else the word is empty. Without any blank, the word is
    // the whole text and the rest is empty.
    const std::string_view word = text.substr(0, text.find_first_of(kBlanks));
    return {word, trimmed(text.substr(word.size()))};
}

double numberOf(std::string_view text) {
    double number = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    // from_chars stops at the first character it cannot use, so "12px" is caught by comparing the
    // end. It also accepts "inf" and "nan", which isfinite refuses.
    if (error != std::errc() || end != text.data() + text.size() || !std::isfinite(number)) {
        throw std::invalid_argument(fmt::format("expected a number, got '{}'", text));
    }
    return number;
}

double amountOf(std::string_view text) {
    const double number = numberOf(text);
    if (number < 0) throw std::invalid_argument(fmt::format("expected 0 or more, got '{}'", text));
    return number;
}

void setClock(Driver& driver, std::string_view argument) {
    if (argument == "hold") return driver.holdClock();
    if (argument == "run") return driver.runClock();
    // The sign is cut off first, as from_chars takes no plus. amountOf then refuses a second sign,
    // so "+-5" is an error and not a jump back.
    if (argument.starts_with('+')) return driver.jumpClock(amountOf(argument.substr(1)));
    if (argument.starts_with('-')) return driver.jumpClock(-amountOf(argument.substr(1)));
    throw std::invalid_argument("expected hold, run, +SECONDS or -SECONDS");
}

/// Answers the fields that go beside "ok".
json carryOut(Driver& driver, std::string_view command, std::string_view arguments) {
    static const std::map<std::string_view, void (Driver::*)(engine::Vec2)> kTouches{
        {"tap", &Driver::tap},
        {"press", &Driver::press},
        {"move", &Driver::move},
        {"release", &Driver::release}};
    static const std::map<std::string_view, void (Driver::*)()> kEvents{{"back", &Driver::back},
                                                                        {"suspend", &Driver::suspend},
                                                                        {"resume", &Driver::resume},
                                                                        {"quit", &Driver::quit}};

    if (command == "wait") {
        driver.wait(amountOf(arguments));
    } else if (command == "clock") {
        setClock(driver, arguments);
    } else if (command == "resize") {
        driver.resize(engine::parseSizeOption(arguments));
    } else if (command == "screenshot") {
        if (arguments.empty()) throw std::invalid_argument("expected a file name");
        // The whole rest of the line is the name, so it may contain blanks.
        driver.screenshot().save(arguments);
    } else if (kTouches.contains(command)) {
        // For "10 20 30", y holds "20 30", which numberOf refuses, so surplus arguments are errors
        // too.
        const auto [x, y] = splitWord(arguments);
        (driver.*kTouches.at(command))({numberOf(x), numberOf(y)});
    } else if (command == "state" || kEvents.contains(command)) {
        // Checked before the call, so a refused command has had no effect.
        if (!arguments.empty()) throw std::invalid_argument("expected no arguments");
        if (command == "state") return toJson(driver.state());
        (driver.*kEvents.at(command))();
    } else {
        throw std::invalid_argument("no such command");
    }
    return json::object();
}

std::string lineOf(bool ok, const json& fields) {
    // Objects are written in the order of their keys, but "ok" comes first.
    const std::string rest = fields.dump(-1, ' ', false, json::error_handler_t::replace);
    // `fields` must be an object: its opening brace is cut off and the rest joined on. An empty
    // one leaves "}" and gives {"ok":true}, with no comma.
    return fmt::format(R"({{"ok":{}{}{})", ok, fields.empty() ? "" : ",", rest.substr(1));
}

}  // namespace

void serve(Driver& driver, std::istream& commands, const std::function<void(const std::string&)>& answer) {
    for (std::string line; std::getline(commands, line);) {
        // Both are views into `line`, valid until the next getline.
        const auto [command, arguments] = splitWord(trimmed(line));
        if (command.empty()) continue;
        try {
            answer(lineOf(true, carryOut(driver, command, arguments)));
            if (command == "quit") break;
        } catch (const std::exception& error) {
            answer(lineOf(false, {{"error", fmt::format("{}: {}", command, error.what())}}));
        }
    }
    // Reached at the end of the input and also after a quit command, when the driver gets this
    // call a second time.
    driver.quit();
}

}  // namespace playtest
