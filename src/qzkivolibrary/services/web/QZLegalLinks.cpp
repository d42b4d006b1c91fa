/*
 * Builds underlined text links to the terms of service and the privacy policy, singly or joined
 * into one phrase, and opens the matching page in a web view when a touch on a link ends. Title,
 * address and event name are gathered first and then captured by the link's touch listener, so
 * they are fixed when the link is made, and a later change of locale does not reach existing
 * links. The listener also holds a pointer to the QZLegalLinks object, which therefore has to
 * outlive the links it made.
 */
#include "qzkivolibrary/services/web/QZLegalLinks.hpp"

#include <array>
#include <nlohmann/json.hpp>
#include <utility>

#include "engine/Engine.hpp"
#include "qzkivolibrary/core/AnalyticsSink.hpp"
#include "qzkivolibrary/core/Url.hpp"
#include "qzkivolibrary/media/QZAudio.hpp"
#include "qzkivolibrary/services/web/QZContentWebview.hpp"
#include "qzkivolibrary/ui/UiContext.hpp"
#include "qzkivolibrary/ui/i18n/QZI18n.hpp"
#include "qzkivolibrary/ui/style/QZStyle.hpp"
#include "qzkivolibrary/ui/touch/Tappable.hpp"

namespace qz {
namespace {

// Takes the touches for a whole link, so gaps between letters count too. A text of 60 by 14 gets
// an area of 60 by 19.
class LinkTouchArea final : public engine::Rect, public Tappable {
public:
    LinkTouchArea(engine::Display& display, engine::Size text)
        : Rect(display, engine::Size{text.width, text.height + 5}) {
        setVisible(false);
        setHitTestable(true);
    }

    // Hands out the link's group rather than this hidden rectangle. The parent is dereferenced, so
    // the area must already be in a group when this is called.
    [[nodiscard]] const engine::Node& face() const override { return *parent(); }
};

}  // namespace

QZLegalLinks::QZLegalLinks(const UiContext& ui, QZAudio& audio, QZLegalLinksConfig config)
    : ui_(ui), audio_(audio), config_(std::move(config)) {}

std::string QZLegalLinks::getTermsOfServiceUrl() const {
    return addressUnder(config_.termsOfService);
}

std::string QZLegalLinks::getPrivacyPolicyUrl() const {
    return addressUnder(config_.privacyPolicy);
}

engine::GroupPtr QZLegalLinks::newTermsOfService(const LegalLinkParams& params) const {
    return newLink({ui_.i18n.t("QZLegalLinks Terms of Service"), getTermsOfServiceUrl(), "qz_opened_tos"},
                   params);
}

engine::GroupPtr QZLegalLinks::newPrivacyPolicy(const LegalLinkParams& params) const {
    return newLink({ui_.i18n.t("QZLegalLinks Privacy Policy"), getPrivacyPolicyUrl(), "qz_opened_pp"},
                   params);
}

engine::GroupPtr QZLegalLinks::newPrivacyPolicyAndTermsOfService(const LegalLinkParams& params) const {
    auto pair = std::make_shared<engine::Group>(ui_.engine.display);
    // The offsets below are reckoned from the middle of the joining word, not of the whole phrase;
    // anchoring the children is what centres the result on the group's position.
    pair->setAnchorChildren(true);
    const auto newText = [&](const std::string& label) {
        return ui_.style.newText({.label = label, .style = params.style.text});
    };
    const std::string word = ui_.i18n.t("QZLegalLinks and");
    const auto joining = pair->insert(newText(" " + word + " "));
    const auto policy = pair->insert(newPrivacyPolicy(params));
    const auto terms = pair->insert(newTermsOfService(params));

    // A bitmap text's box leaves out a blank at its end, so the room is measured by the one in front.
    const double joiningHalf = newText(" " + word)->contentWidth() - newText(word)->contentWidth() / 2;
    // Puts the word itself at 0. With "and" 20 wide and a blank of 4, joiningHalf is 24 - 10 = 14;
    // a box of 24 without its last blank moves to -2 and spans -14 to 10, so the word spans -10 to
    // 10 and 4 stay free on either side.
    joining->setX(joining->contentWidth() / 2 - joiningHalf);
    const double policyHalf = policy->width() / 2;
    terms->setX(joiningHalf + terms->width() / 2);
    if (!params.breakLine) {
        policy->setX(-joiningHalf - policyHalf);
        return pair;
    }
    policy->setY(-joining->contentHeight());
    // Lines up the left edges: with joiningHalf 14 and a policy 80 wide, x is 26 and the edge lies
    // at -14, where the lower line begins. Right alignment matches the right edge of the terms
    // instead, and any other value leaves x alone.
    if (params.alignPolicy == TextAlign::Left) policy->setX(policyHalf - joiningHalf);
    if (params.alignPolicy == TextAlign::Right) policy->setX(joiningHalf + terms->width() - policyHalf);
    return pair;
}

std::string QZLegalLinks::addressUnder(const std::string& base) const {
    if (base.empty()) return {};
    // The base must bring neither a closing slash nor a query, as both are added here. Without
    // build settings the app parameter stays, with an empty value.
    return fmt::format("{}/?app={}&locale={}", base,
                       urlEscape(ui_.buildSettings ? ui_.buildSettings->bundleId : ""), ui_.i18n.getLocale());
}

engine::GroupPtr QZLegalLinks::newLink(Page page, const LegalLinkParams& params) const {
    const ExternalLinkStyle& style = params.style;
    auto link = std::make_shared<engine::Group>(ui_.engine.display);
    const engine::Size text =
        link->insert(ui_.style.newText({.label = page.title, .style = style.text}))->contentBounds().size();

    // The page is moved only now because its title was needed for the text above. The sound is
    // copied, since params may be gone by the time of a touch.
    auto onTouch = [this, page = std::move(page),
                    sound = params.buttonSound](const engine::TouchEvent& touch) {
        if (touch.phase == engine::TouchPhase::Ended) {
            if (sound) audio_.playSound(sound);
            ui_.analytics.logEvent(page.event, Json::object());
            openWebview(page);
        }
        // Every phase is reported as handled, although only the end of a touch acts.
        return true;
    };
    // Detaching lets the listener live on after this function, which keeps no handle.
    link->add<LinkTouchArea>(text)->onTouch.listen(std::move(onTouch)).detach();

    // Measured downwards from the text's centre: a height of 14 gives 7, the lower edge.
    const double y = style.lineYOffset.value_or(text.height / 2);
    const auto underline = link->add<engine::Line>(
        std::array{engine::Vec2{-text.width / 2, y}, engine::Vec2{text.width / 2, y}});
    underline->setStrokeWidth(style.lineStrokeWidth);
    underline->setStrokeColor(style.text.color);
    return link;
}

void QZLegalLinks::openWebview(const Page& page) const {
    // The close notice goes out while the view still exists; it is removed only afterwards.
    const auto remove = [this](QZContentWebview& closed) {
        ui_.bus.notify(kLegalLinksWebviewClose);
        closed.removeSelf();
    };
    const WebviewConfig config{.link = page.url, .title = page.title, .onClose = remove};
    ui_.engine.display.create<QZContentWebview>(ui_, config)->gameObject_start();
    ui_.bus.notify(kLegalLinksWebviewOpen);
}

}  // namespace qz
