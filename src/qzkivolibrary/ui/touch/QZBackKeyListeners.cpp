/*
 * Owns the shared handler list, started on construction, and the exit question, whose handle is
 * kept so that a repeated request opens no second alert.
 */
#include "qzkivolibrary/ui/touch/QZBackKeyListeners.hpp"

#include <optional>

#include "engine/Engine.hpp"
#include "engine/native/Alerts.hpp"
#include "qzkivolibrary/ui/i18n/QZI18n.hpp"

namespace qz {

QZBackKeyListeners::QZBackKeyListeners(const CoreContext& core, const QZI18n& i18n)
    : core_(core), i18n_(i18n), shared_(core, *this) {
    shared_.gameObject_start();
}

void QZBackKeyListeners::confirmExit() {
    if (exitAlert_) return;
    exitAlert_ = core_.engine.alerts.show(
        {.title = i18n_.t("QZBackKeyListenerExitTitle"),
         .message = i18n_.t("QZBackKeyListenerExitDescription"),
         .buttons = {i18n_.t("QZBackKeyListenerConfirmExit"), i18n_.t("QZBackKeyListenerCancelExit")},
         .primary = 1},  // staying is the safe answer
        [this](std::optional<std::size_t> button) {
            // The index is empty when no button was chosen, which differs from 0, so only the
            // first button exits.
            if (button == 0U) core_.engine.requestExit();
        });
}

}  // namespace qz
