#pragma once

#include <memory>
#include <optional>
#include <string>

namespace qz {

class AdNetwork;

/// One prepared ad. Its network makes it, may derive from it, and recognises it again by identity.
struct AdObject {
    virtual ~AdObject() = default;

    /// Limits an interstitial or a native ad to one screen.
    std::optional<std::string> screen;
    /// Set by the controller that receives the object.
    AdNetwork* network = nullptr;
};

using AdObjectPtr = std::shared_ptr<AdObject>;

}  // namespace qz
