/*
 * Stands in for the crash reporter and keeps in memory the exceptions and integers it is given;
 * the other calls do nothing. A test can set a flag to see how its caller copes with a reporter
 * that throws.
 */
#pragma once

#include <functional>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "qzkivolibrary/core/QZCrashlytics.hpp"

namespace qz::test {

class RecordingCrashlytics final : public CrashlyticsPlugin {
public:
    std::vector<std::string> exceptions;
    // Only the stack of the latest exception, while `exceptions` keeps the messages of all.
    std::string lastStack;
    std::map<std::string, int, std::less<>> integers;
    bool broken = false;  ///< makes reporting throw

    void logVeskException(std::string_view message, std::string_view stack) override {
        // Throws before anything is stored, so a broken reporter leaves no trace of the call.
        if (broken) throw std::runtime_error("the reporter is broken");
        exceptions.emplace_back(message);
        lastStack = stack;
    }
    void setInt(std::string_view key, int value) override { integers[std::string(key)] = value; }

    void init() override {}
    void log(std::string_view) override {}
    void setString(std::string_view, std::string_view) override {}
    void setBool(std::string_view, bool) override {}
    void setFloat(std::string_view, double) override {}
    void setUserIdentifier(std::string_view) override {}
    void setUserName(std::string_view) override {}
    void setUserEmail(std::string_view) override {}
    void crash() override {}
};

}  // namespace qz::test
