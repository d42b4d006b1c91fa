#pragma once

#include <string_view>

namespace qz {

struct CoreContext;

/// The install-attribution plugin.
class QZNAppTracker {
public:
    virtual ~QZNAppTracker() = default;

    virtual void init(std::string_view devKey, std::string_view appID) = 0;
};

namespace QZAppTracker {

/// For the games that track their installs; the start-up does not call it. Does nothing in a debug build, or
/// without the plugin or the key.
void init(const CoreContext& core, std::string_view devKey);

}  // namespace QZAppTracker
}  // namespace qz
