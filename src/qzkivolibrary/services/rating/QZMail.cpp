/*
 * Opens a mail for the player, and can ask first in a dialogue. QZMailDialogue::show checks
 * canMail, then puts up either the question or the error alert. The answers arrive later in
 * callbacks, which send an analytics event and, for a refusal or a mail that opened, a message on
 * the interaction bus. compose prefers the composer plugin and otherwise builds a mailto address.
 */
#include "qzkivolibrary/services/rating/QZMail.hpp"

#include <algorithm>
#include <string_view>
#include <utility>

#include "engine/Engine.hpp"
#include "qzkivolibrary/core/AnalyticsSink.hpp"
#include "qzkivolibrary/core/Assert.hpp"
#include "qzkivolibrary/core/Print.hpp"
#include "qzkivolibrary/core/QZString.hpp"
#include "qzkivolibrary/core/Url.hpp"
#include "qzkivolibrary/services/ServicesContext.hpp"
#include "qzkivolibrary/services/interaction/QZInteractionManager.hpp"
#include "qzkivolibrary/services/rating/QZFeedbackDialogue.hpp"

namespace qz {
namespace {

/// Keeps the line breaks and drops all other tags.
std::string withoutMarkup(std::string_view html) {
    std::string text;
    // Each round copies the text before a tag and cuts the tag off, so "Hi<BR/>you <b>all</b>"
    // becomes "Hi", a line break and "you all". A '<' that is never closed ends the loop, and the
    // rest is kept as it stands.
    for (auto open = html.find('<'); open != std::string_view::npos; open = html.find('<')) {
        const auto close = html.find('>', open);
        if (close == std::string_view::npos) break;
        text += html.substr(0, open);
        if (toLower(html.substr(open, 3)) == "<br") text += "\r\n";
        html.remove_prefix(close + 1);
    }
    return text += html;
}

std::string mailtoAddress(const MailOptions& mail) {
    // The parts around the @ are escaped one by one, so that the @ itself stays as it is.
    auto recipient = split(mail.to, "@");
    std::ranges::transform(recipient, recipient.begin(), urlEscape);
    return fmt::format("mailto:{}?subject={}&body={}", fmt::join(recipient, "@"), urlEscape(mail.subject),
                       urlEscape(mail.isBodyHtml ? withoutMarkup(mail.body) : mail.body));
}

void ask(const ServicesContext& services, const MailAlert& alert) {
    // mailCancelButton is the one button label without a default, so the caller has to give it.
    check(!alert.mailCancelButton.empty(), "ERROR : QZMailDialogue : mailAlert needs a mailCancelButton");

    const auto report = [&services, action = "Mail " + alert.mail.subject](std::string_view answer) {
        services.analytics.sendEventHit("QZ-General", action, answer);
    };
    // The callbacks run after ask has returned. They hold their own copy of the alert but only a
    // reference to services, which must still exist then. Listeners get a pointer to that copy and
    // should not keep it.
    const auto never = [&services, alert, report] {
        services.interactions.notify(kRefusedMail, &alert);
        report("Never");
    };
    // Also used when the alert is dismissed. It posts nothing on the bus.
    const auto later = [report] { report("Later"); };
    const auto mail = [&services, alert, report] {
        // Acceptance is posted only when a mail opened, while "Ok" is reported either way.
        if (QZMail::compose(services, alert.mail)) services.interactions.notify(kAcceptedMail, &alert);
        report("Ok");
    };
    QZFeedbackDialogue::show(services, {.title = alert.title,
                                        .message = alert.message,
                                        .actions = {{alert.mailCancelButton, never},
                                                    {alert.mailLaterButton, later},
                                                    {alert.mailButton, mail}},
                                        .cancel = later});
}

}  // namespace

bool QZMail::canMail(const CoreContext& core) {
    const auto composer = core.engine.plugins.find<MailComposer>();
    // Where a composer exists, its answer alone counts and the mailto route is not considered.
    return core.configQZ.debug || (composer ? composer->canShow() : core.engine.urls.isAvailable());
}

bool QZMail::compose(const CoreContext& core, const MailOptions& mail) {
    if (!canMail(core)) return false;
    if (const auto composer = core.engine.plugins.find<MailComposer>()) {
        composer->show(mail);
        // Means that the composer was asked to show the mail, not that the player sent it.
        return true;
    }
    if (!mail.attachment.empty()) qz::print("WARNING : QZMail : the mail program takes no attachments");
    return core.engine.urls.open(mailtoAddress(mail));
}

void QZMail::insertAttachment(MailOptions& mail, MailAttachment attachment) {
    mail.attachment.push_back(std::move(attachment));
}

bool QZMailDialogue::show(const ServicesContext& services, const MailDialogueConfig& config) {
    const bool canMail = QZMail::canMail(services);
    if (canMail) {
        ask(services, config.mailAlert);
    } else if (config.errorAlert) {
        showErrorAlert(services, *config.errorAlert);
    }
    // Posted whether or not mail is possible, and before the player has answered.
    services.interactions.notify(kDisplayedMailDialogue, services.engine.clock.wallTime());
    // Tells whether the question was put, not what the answer was.
    return canMail;
}

}  // namespace qz
