#pragma once

#include "engine/native/PluginRegistry.hpp"

#include <fmt/format.h>

#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace qz {

class ErrorSink;
struct ConfigQZ;
struct Platform;

struct PluginParams {
    std::string plugin_name{};
    /// The functions whose arguments, such as keys and tokens, must stay out of the log.
    std::vector<std::string> secretFunctions{};
};

/// What the mock of a missing plugin does in place of each function: `printCall("log", message)`.
class PluginCallPrinter {
public:
    explicit PluginCallPrinter(PluginParams params) : params_(std::move(params)) {}

    template <class... Args>
    void operator()(std::string_view function, const Args&... arguments) const {
        printCall(function, {fmt::format("{}", arguments)...});
    }

private:
    void printCall(std::string_view function, const std::vector<std::string>& arguments) const;

    PluginParams params_;
};

/// Lets the library run unchanged in a build that lacks a native plugin.
class QZNativePluginLoader {
public:
    /// `errors` is null only for the crash reporter, which has nowhere to report its own absence.
    QZNativePluginLoader(const engine::PluginRegistry& plugins, const ConfigQZ& configQZ,
                         const Platform& platform, ErrorSink* errors);

    /// The plugin registered under the name or, after reporting that there is none, a `Mock`: an
    /// implementation of the interface that is constructed from a `PluginCallPrinter`.
    template <class Interface, class Mock>
    [[nodiscard]] std::shared_ptr<Interface> loadPlugin(PluginParams params) const {
        if (auto plugin = plugins_.find<Interface>(params.plugin_name)) return plugin;
        reportMissing(params.plugin_name);
        return std::make_shared<Mock>(PluginCallPrinter(std::move(params)));
    }

private:
    void reportMissing(const std::string& name) const;

    const engine::PluginRegistry& plugins_;
    ErrorSink* errors_;  // null where a missing plugin is only printed
};

}  // namespace qz
