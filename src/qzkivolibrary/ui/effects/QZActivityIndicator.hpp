#pragma once

namespace qz {

struct CoreContext;

/// The optional progress dialog of newer Android systems.
class ProgressDialogPlugin {
public:
    virtual ~ProgressDialogPlugin() = default;
    virtual void setActivityIndicator(bool status) = 0;
};

/// The way to the busy indicator for all of the library and the game.
class QZActivityIndicator {
public:
    explicit QZActivityIndicator(const CoreContext& core) : core_(core) {}

    /// Uses the plugin on Android 5 and later, if the build has it, and the engine's indicator otherwise.
    void setActivityIndicator(bool status) const;

private:
    const CoreContext& core_;
};

}  // namespace qz
