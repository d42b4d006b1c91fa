#include "qzkivolibrary/core/QZCrashlytics.hpp"

#include <nlohmann/json.hpp>
#include <utility>

#include "engine/Engine.hpp"
#include "qzkivolibrary/core/ConfigQZ.hpp"
#include "qzkivolibrary/core/Json.hpp"
#include "qzkivolibrary/core/Print.hpp"
#include "qzkivolibrary/core/PrintTable.hpp"
#include "qzkivolibrary/core/QZDevices.hpp"
#include "qzkivolibrary/core/QZNativePluginLoader.hpp"
#include "qzkivolibrary/core/Traceback.hpp"

namespace qz {
namespace {

constexpr std::string_view kErrorCountKey = "Vesk Errors This Session";

class MockCrashlytics final : public CrashlyticsPlugin {
public:
    explicit MockCrashlytics(PluginCallPrinter printer) : print_(std::move(printer)) {}

    void init() override { print_("init"); }
    void log(std::string_view message) override { print_("log", message); }
    void setString(std::string_view key, std::string_view value) override { print_("setString", key, value); }
    void setBool(std::string_view key, bool value) override { print_("setBool", key, value); }
    void setFloat(std::string_view key, double value) override { print_("setFloat", key, value); }
    void setInt(std::string_view key, int value) override { print_("setInt", key, value); }
    void setUserIdentifier(std::string_view id) override { print_("setUserIdentifier", id); }
    void setUserName(std::string_view name) override { print_("setUserName", name); }
    void setUserEmail(std::string_view email) override { print_("setUserEmail", email); }
    void logVeskException(std::string_view message, std::string_view stack) override {
        print_("logVeskException", message, stack);
    }
    void crash() override { print_("crash"); }

private:
    PluginCallPrinter print_;
};

}  // namespace

QZCrashlytics::QZCrashlytics(engine::Engine& engine, const ConfigQZ& configQZ, const Platform& platform)
    : engine_(engine),
      configQZ_(configQZ),
      platform_(platform),
      plugin_(QZNativePluginLoader(engine.plugins, configQZ, platform, nullptr)
                  .loadPlugin<CrashlyticsPlugin, MockCrashlytics>(
                      {.plugin_name = std::string(CrashlyticsPlugin::kName)})) {
    plugin_->init();
    plugin_->setInt(kErrorCountKey, 0);
    unhandledErrors_ = engine.onUnhandledError.listen([this](const engine::UnhandledError& error) {
        onUnhandledError(error.message, traceback(std::source_location::current()), false);
        return true;
    });
}

void QZCrashlytics::logVeskException(std::optional<std::string_view> message,
                                     std::optional<std::string_view> trace, std::source_location where) {
    const std::string text =
        trace ? std::string(*trace)
              : "No traceback given to QZCrashlytics.logVeskException.\n" + traceback(where);
    plugin_->log(text);

    Json stack = Json::array();
    for (const StackFrame& frame : parseTraceback(text, platform_.ios)) {
        stack.push_back({{"file", frame.file}, {"line", frame.line}, {"location", frame.location}});
    }
    plugin_->logVeskException(message.value_or("No message given to QZCrashlytics.logVeskException."),
                              encodeJson(stack));
}

void QZCrashlytics::showRecoverableError(std::string_view message, std::string_view trace) {
    showError("Recoverable error", message, trace);
}

void QZCrashlytics::showSeriousError(std::string_view message, std::string_view trace) {
    showError("Serious error", message, trace);
}

void QZCrashlytics::onErrorHit(std::string_view description, std::string_view trace) {
    engine_.logError(description);
    try {
        logVeskException(description, trace);
    } catch (const std::exception& failure) {
        reportingFailed(failure.what(), description, trace);
    }
    if (configQZ_.debug) showRecoverableError(description, trace);
}

void QZCrashlytics::onSafeCallError(std::string_view message, std::string_view trace) {
    engine_.logError(message);
    onUnhandledError(message, trace, true);
}

void QZCrashlytics::onUnhandledError(std::string_view errorMessage, std::string_view trace,
                                     bool fromSafeCall) {
    const std::string message = fmt::format("{}{}", fromSafeCall ? "(safecall) " : "", errorMessage);
    try {
        plugin_->setInt(kErrorCountKey, ++errorsThisSession_);
        logVeskException(message, trace);
    } catch (const std::exception& failure) {
        reportingFailed(failure.what(), message, trace);
    }
    if (!configQZ_.debug) return;
    if (fromSafeCall) {
        showRecoverableError(message, trace);
    } else {
        showSeriousError(message, trace);
    }
}

void QZCrashlytics::reportingFailed(std::string_view failure, std::string_view message,
                                    std::string_view trace) {
    qz::print("QZCrashlytics - Error Handling Error: {}", failure);
    printTable({{"errorMessage", message}, {"stackTrace", trace}});
    if (configQZ_.debug) {
        showAlert("Error Handling Error!",
                  "Could not report error due to bad parameters passed to unhandledErrorListener!", failure);
    }
}

void QZCrashlytics::showError(std::string_view title, std::string_view message, std::string_view trace) {
    qz::print("QZ - {}: {} {}", title, message, trace);
    showAlert(title, message, trace);
}

void QZCrashlytics::showAlert(std::string_view title, std::string_view message, std::string_view detail) {
    engine_.alerts.show({std::string(title), fmt::format("{}\n\n{}", message, detail), {"Ok!"}}).detach();
}

}  // namespace qz
