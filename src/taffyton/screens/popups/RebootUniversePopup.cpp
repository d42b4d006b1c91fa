/*
 * Tells the player what starting the park over costs and earns, with the numbers taken from the
 * tuning. Refusing dismisses the popup. Accepting finishes it with makeOffer as the follow-up,
 * which picks the worlds and has the navigator show the choice.
 */
#include "taffyton/screens/popups/RebootUniversePopup.hpp"

#include <fmt/format.h>

#include <cmath>

#include "engine/Engine.hpp"
#include "taffyton/common/Navigator.hpp"
#include "taffyton/config/Sounds.hpp"
#include "taffyton/config/Tuning.hpp"
#include "taffyton/progression/UniverseReboot.hpp"

namespace taffyton {
namespace {

// The percentage is rounded down to a whole number, so a bonus of 0.255 reads as 25. The tiny
// addition only makes up for binary rounding: 0.29 times 100 gives 28.999999999999996, which would
// floor to 28, but passes 29 once 1e-9 is added.
std::string explanation(const RebootTuning& terms) {
    // 0.29 times 100 falls just short of 29.
    const double percent = std::floor(terms.productionBonusFraction * 100 + 1e-9);
    return fmt::format(
        "You will reset your park and coins.\nIn exchange you'll gain {} gems, choose a new main attraction, "
        "and boost the coin production of rides and stands by {}% forever!",
        terms.hcBonus, percent);
}

}  // namespace

// The tuning, castle, settings and navigator are kept by reference and must outlive the popup.
RebootUniversePopup::RebootUniversePopup(qz::QZContentStack& stack, const ScreenKit& kit, qz::QZAds& ads,
                                         const RebootTuning& terms, const CurrentCastle& castle,
                                         qz::QZSettingsFile& settings, Navigator& navigator)
    : LayoutPopup(stack, kit, ads,
                  {.rig = "ContentPopupStartOver.json",
                   .box = {300, 280},
                   .screenName = "Pop-up - Start Over (explain reboot universe)"}),
      terms_(terms),
      castle_(castle),
      settings_(settings),
      navigator_(navigator) {}

void RebootUniversePopup::describeBody(qz::CustomAttachmentConfigs& body) {
    const PopupsStylesheet& styles = popupStyles();
    body.text["title"] = {.label = "Start A New Project!", .style = styles.text.rebootUniverseTitle};
    body.text["text"] = paragraph(explanation(terms_), styles.text.descriptionSmall, 260);
    body.group["yes"] = button({.image = styles.button.greenLong, .label = "Let's Go!", .action = [this] {
                                    finish([this] { makeOffer(); });
                                }});
    body.group["no"] = button({.image = styles.button.redLong,
                               .label = "Not now!",
                               .sound = sounds().menu.buttonClose,
                               .action = [this] { dismiss(); }});
}

// The worlds are picked after the player accepts, from the castle and settings as they are then,
// so refusing draws nothing from the random source. The popup passes itself on, so it must still
// exist when this runs.
void RebootUniversePopup::makeOffer() {
    navigator_.showRebootChoiceUnder(*this, offerWorlds(castle_, settings_, context().engine.random));
}

}  // namespace taffyton
