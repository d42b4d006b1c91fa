#include "qzkivolibrary/core/QZNativePluginLoader.hpp"

#include "qzkivolibrary/core/ConfigQZ.hpp"
#include "qzkivolibrary/core/ErrorSink.hpp"
#include "qzkivolibrary/core/Print.hpp"
#include "qzkivolibrary/core/QZDevices.hpp"

#include <algorithm>

namespace qz {

void PluginCallPrinter::printCall(std::string_view function,
                                  const std::vector<std::string>& arguments) const {
    const bool secret = std::ranges::count(params_.secretFunctions, function) > 0;
    std::string line = fmt::format("{}: Calling method '{}': ", params_.plugin_name, function);
    for (const std::string& argument : arguments) line += "\t" + (secret ? "***" : argument);
    printLine(line);
}

QZNativePluginLoader::QZNativePluginLoader(const engine::PluginRegistry& plugins, const ConfigQZ& configQZ,
                                           const Platform& platform, ErrorSink* errors)
    : plugins_(plugins), errors_(configQZ.debug && !platform.simulator ? errors : nullptr) {}

void QZNativePluginLoader::reportMissing(const std::string& name) const {
    const auto message = fmt::format("Error loading '{0}': module '{0}' not found", name);
    if (errors_) {
        errors_->sendErrorHit(message);
    } else {
        printLine(message);
    }
}

}  // namespace qz
