#pragma once

#include "qzkivolibrary/ui/UiContext.hpp"

namespace qz {

class FeedbackSettings;
class QZAudio;
class QZContentFeedback;
class QZInteractionManager;
class QZRate;
class QZRateDialogue;
class QZStoreRedirector;

/// What the library's dialogs and the actions of interactions are built with. `QZLibrary` owns it; keep it by
/// reference.
struct ServicesContext : UiContext {
    QZAudio& audio;
    FeedbackSettings& feedbackSettings;
    const QZStoreRedirector& storeRedirector;
    const QZRate& rate;
    QZInteractionManager& interactions;
    QZRateDialogue& rateDialogue;
    const QZContentFeedback& feedback;
};

}  // namespace qz
