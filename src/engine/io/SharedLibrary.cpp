#include "engine/io/SharedLibrary.hpp"

#include <dlfcn.h>
#include <fmt/format.h>

#include <stdexcept>
#include <utility>

namespace engine {
namespace {

std::string loaderError() {
    const char* reason = dlerror();
    return reason ? reason : "no reason given";
}

}  // namespace

SharedLibrary::SharedLibrary(const std::string& name)
    : name_(name), handle_(dlopen(name.c_str(), RTLD_NOW | RTLD_LOCAL | RTLD_NODELETE)) {
    if (!handle_) throw std::runtime_error(fmt::format("'{}' cannot be loaded: {}", name, loaderError()));
}

SharedLibrary::SharedLibrary(SharedLibrary&& other) noexcept
    : name_(std::move(other.name_)), handle_(std::exchange(other.handle_, nullptr)) {}

SharedLibrary::~SharedLibrary() {
    if (handle_) dlclose(handle_);
}

void* SharedLibrary::address(const char* name) const {
    dlerror();
    void* found = dlsym(handle_, name);
    if (!found) throw std::runtime_error(fmt::format("'{}' has no '{}': {}", name_, name, loaderError()));
    return found;
}

}  // namespace engine
