#pragma once

#include <variant>

#include "qzkivolibrary/core/Signal.hpp"

namespace qz {

struct MailAlert;

using InteractionArgument = std::variant<std::monostate, bool, double, const MailAlert*>;
/// One word on the interaction bus. They all carry the same type, so that any criterion can follow any word.
using InteractionSignal = Signal<void(InteractionArgument)>;

// With the wall-clock time.
inline const InteractionSignal kDisplayedRateDialogue{"displayedRateDialogue"};
inline const InteractionSignal kDisplayedFeedbackContent{"displayedFeedbackContent"};
inline const InteractionSignal kDisplayedMailDialogue{"displayedMailDialogue"};

// With true.
inline const InteractionSignal kAcceptedRating{"acceptedRating"};
inline const InteractionSignal kRefusedRating{"refusedRating"};
inline const InteractionSignal kDelayedRating{"delayedRating"};

// With nothing.
inline const InteractionSignal kAcceptedFeedback{"acceptedFeedback"};
inline const InteractionSignal kCancelFeedback{"cancelFeedback"};
inline const InteractionSignal kRefusedFeedback{"refusedFeedback"};

// With the prompt's configuration.
inline const InteractionSignal kAcceptedMail{"acceptedMail"};
inline const InteractionSignal kRefusedMail{"refusedMail"};

}  // namespace qz
