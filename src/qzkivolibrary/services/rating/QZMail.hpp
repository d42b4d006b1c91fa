#pragma once

#include <optional>
#include <string>
#include <vector>

#include "qzkivolibrary/services/rating/FeedbackParams.hpp"

namespace qz {

struct CoreContext;
struct ServicesContext;

struct MailAttachment {
    std::string filename{};
    std::string type{};  ///< a media type
};

struct MailOptions {
    std::string to{};
    std::string subject{};
    std::string body{};
    bool isBodyHtml = false;
    std::vector<MailAttachment> attachment{};
};

/// The platform's own mail composer. A desktop has none.
class MailComposer {
public:
    virtual ~MailComposer() = default;

    [[nodiscard]] virtual bool canShow() const = 0;
    virtual void show(const MailOptions& mail) = 0;
};

namespace QZMail {

/// Always true in a debug build.
[[nodiscard]] bool canMail(const CoreContext& core);
/// Opens the composer, or else the system's mail program, which takes neither markup nor attachments. Answers
/// whether one opened.
bool compose(const CoreContext& core, const MailOptions& mail);
void insertAttachment(MailOptions& mail, MailAttachment attachment);

}  // namespace QZMail

/// The texts are localisation keys or plain texts.
struct MailAlert {
    std::string title{};
    std::string message{};
    std::string mailButton = "Let's do it!";
    std::string mailLaterButton = "Not now.";
    std::string mailCancelButton{};
    MailOptions mail{};
};

struct MailDialogueConfig {
    MailAlert mailAlert{};
    /// Shown when mail is not possible.
    std::optional<ErrorAlert> errorAlert{};
};

namespace QZMailDialogue {

/// Asks the player whether to write to us, and posts the answer on the interaction bus. Answers `canMail`.
bool show(const ServicesContext& services, const MailDialogueConfig& config);

}  // namespace QZMailDialogue
}  // namespace qz
