#pragma once

#include "qzkivolibrary/ui/UiContext.hpp"

namespace qz {

class QZAudio;
class QZContentFeedback;
class QZInteractionManager;
class QZRate;
class QZRateDialogue;
class QZStoreRedirector;
struct FeedbackSettings;

/// What the library's dialogs and the actions of interactions are built with. `QZLibrary` owns it; keep it by
/// reference.
struct ServicesContext : UiContext {
    QZAudio& audio;
    const FeedbackSettings& feedbackSettings;
    const QZStoreRedirector& storeRedirector;
    const QZRate& rate;
    QZInteractionManager& interactions;
    QZRateDialogue& rateDialogue;
    const QZContentFeedback& feedback;
};

}  // namespace qz
