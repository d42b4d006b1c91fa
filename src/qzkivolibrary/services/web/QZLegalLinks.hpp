#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/render/Fonts.hpp"
#include "qzkivolibrary/core/Signal.hpp"
#include "qzkivolibrary/media/SoundInfo.hpp"
#include "qzkivolibrary/services/ServicesConfig.hpp"
#include "qzkivolibrary/ui/style/TextStyles.hpp"

namespace engine {
class Group;
}

namespace qz {

class QZAudio;
struct UiContext;

inline const Signal<> kLegalLinksWebviewOpen{"QZLegalLinks", "webview", "open"};
inline const Signal<> kLegalLinksWebviewClose{"QZLegalLinks", "webview", "close"};

struct ExternalLinkStyle {
    /// Its colour is the underline's too.
    TextStyle text{std::string(engine::Fonts::kDefault), 12, engine::kBlack};
    /// How far the underline lies below the text's centre; by default at its lower edge.
    std::optional<double> lineYOffset{};
    double lineStrokeWidth = 1.5;
};

struct LegalLinkParams {
    /// Where the privacy policy stands on a line of its own.
    TextAlign alignPolicy = TextAlign::Left;
    /// Puts the privacy policy on a line above the rest.
    bool breakLine = false;
    ExternalLinkStyle style{};
    SoundPtr buttonSound{};
};

/// Builds underlined links that open the privacy policy and the terms of service in a web view. What it makes
/// is centred on its position, and in no group yet.
class QZLegalLinks {
public:
    QZLegalLinks(const UiContext& ui, QZAudio& audio, QZLegalLinksConfig config);

    /// Each is empty while its base address is unset.
    [[nodiscard]] std::string getTermsOfServiceUrl() const;
    [[nodiscard]] std::string getPrivacyPolicyUrl() const;

    [[nodiscard]] std::shared_ptr<engine::Group> newTermsOfService(const LegalLinkParams& params = {}) const;
    [[nodiscard]] std::shared_ptr<engine::Group> newPrivacyPolicy(const LegalLinkParams& params = {}) const;
    [[nodiscard]] std::shared_ptr<engine::Group> newPrivacyPolicyAndTermsOfService(
        const LegalLinkParams& params = {}) const;

private:
    struct Page {
        std::string title;
        std::string url;
        std::string_view event;
    };

    [[nodiscard]] std::string addressUnder(const std::string& base) const;
    [[nodiscard]] std::shared_ptr<engine::Group> newLink(Page page, const LegalLinkParams& params) const;
    void openWebview(const Page& page) const;

    const UiContext& ui_;
    QZAudio& audio_;
    QZLegalLinksConfig config_;
};

}  // namespace qz
