#pragma once

namespace qz {

class QZStoreRedirector;
struct CoreContext;

/// The plugin through which the Windows Phone host takes ratings.
class WPRate {
public:
    virtual ~WPRate() = default;

    virtual bool rate() = 0;
};

/// The act of rating.
class QZRate {
public:
    QZRate(const CoreContext& core, const QZStoreRedirector& redirector)
        : core_(core), redirector_(redirector) {}

    /// Always true in a debug build, so that the prompts can be tried out.
    [[nodiscard]] bool canRate() const;
    /// Answers whether the player was taken to the store.
    bool rate() const;

private:
    const CoreContext& core_;
    const QZStoreRedirector& redirector_;
};

}  // namespace qz
