#pragma once

#include "qzkivolibrary/core/ConfigQZ.hpp"
#include "qzkivolibrary/core/QZConfigSelectorByStore.hpp"
#include "qzkivolibrary/core/QZRequire.hpp"

namespace qz {

/// Everything that a game tells the library: the build switches, then one member a service, in start-up
/// order. The defaults make a library that starts and contacts nothing.
struct LibraryConfig {
    ConfigQZ configQZ{};
    QZStore store{};
    QZRequireConfig requireConfig{};
};

}  // namespace qz
