#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "qzkivolibrary/services/contents/Dialog.hpp"

namespace qz {

struct QZContentBlockedVersionStylesheet;

enum class BlockedVersionAnswer { Update, Later };

struct BlockedVersionParams {
    /// Runs once the dialog has closed.
    Callback<BlockedVersionAnswer> callback{};
    /// Stops the dialog's stack and takes it off the display once the dialog has closed.
    bool finishStack = false;
    /// Without it there is no Later button, and Update leaves the dialog where it is.
    bool canClose = false;
    /// Shown without translation.
    std::optional<std::string> title{};
    std::shared_ptr<const QZContentBlockedVersionStylesheet> stylesheet{};
};

/// Tells the player that this build is too old, and keeps its stack in front of whatever the game shows.
class QZContentBlockedVersion final : public Dialog {
public:
    static constexpr std::string_view kPath =
        "qzkivolibrary.QZContents.QZContentBlockedVersion.QZContentBlockedVersion";
    using Params = BlockedVersionParams;

    QZContentBlockedVersion(QZContentStack& stack, const ServicesContext& services, Params params = {});

private:
    void onDialogStart() override;
    void onPopInBegan() override;

    void update();
    void close(BlockedVersionAnswer answer);

    Params params_;
};

}  // namespace qz
