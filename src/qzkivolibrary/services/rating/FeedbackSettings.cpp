/*
 * Reads three remote tables, turns them into typed settings and merges these with what the caller
 * and the configuration give. entry, rating and screening each parse their table on the first call
 * and keep the result in an optional member, so the references they return stay valid as long as
 * this object. ratingTexts and stars build on those cached results and return fresh copies. The
 * parsers treat an absent table as an empty one.
 */
#include "qzkivolibrary/services/rating/FeedbackSettings.hpp"

#include <array>
#include <nlohmann/json.hpp>
#include <string_view>
#include <utility>

#include "qzkivolibrary/services/Translated.hpp"
#include "qzkivolibrary/storage/tags/QZTagsManager.hpp"

namespace qz {
namespace {

// Ties each remote key to its RateAlert member. Parsing and merging both walk this list, so a text
// without a line here is neither read nor filled in.
constexpr std::array<std::pair<std::string_view, std::string RateAlert::*>, 5> kTexts{{
    {"title", &RateAlert::title},
    {"message", &RateAlert::message},
    {"rateButton", &RateAlert::rateButton},
    {"rateLaterButton", &RateAlert::rateLaterButton},
    {"rateCancelButton", &RateAlert::rateCancelButton},
}};

template <JsonScalar T>
std::optional<T> usableField(const Json& record, std::string_view key) {
    const Json* field = findField(record, key);
    return field ? jsonAs<T>(*field) : std::nullopt;
}

const Json* usableList(const Json& record, std::string_view key) {
    const Json* field = findField(record, key);
    return field && field->is_array() ? field : nullptr;
}

// An empty optional equals none of the names, so a missing id and an unknown one both give
// nullopt.
std::optional<RatingButton> buttonNamed(const std::optional<std::string>& id) {
    if (id == "rateLaterButton") return RatingButton::Later;
    if (id == "rateCancelButton") return RatingButton::Cancel;
    if (id == "rateButton") return RatingButton::Rate;
    return std::nullopt;
}

FeedbackSettings::Rating parseRating(const Json& table) {
    FeedbackSettings::Rating rating;
    if (const Json* order = usableList(table, "buttonsOrder")) {
        // A remote list replaces the default order instead of adding to it. Unknown ids are
        // skipped, so ["rateButton", "other"] leaves the Rate button alone, and an empty list
        // leaves no buttons.
        rating.buttonsOrder.clear();
        for (const Json& id : *order) {
            if (const auto button = buttonNamed(jsonAs<std::string>(id)))
                rating.buttonsOrder.push_back(*button);
        }
    }
    rating.backKey = buttonNamed(usableField<std::string>(table, "backKeyClosure")).value_or(rating.backKey);
    if (const Json* texts = findField(table, "texts")) rating.texts = parseRateAlert(*texts);
    return rating;
}

// A missing action gives nullopt, which lets the caller's action stand. Any value other than the
// two names means DirectRate.
std::optional<StarAction> parseStarAction(const Json* action) {
    if (!action) return std::nullopt;
    if (*action == "rateAction") return RateAction{};
    if (*action == "thankAction") return ThankAction{};
    return DirectRate{};
}

FeedbackSettings::Screening parseScreening(const Json& table) {
    FeedbackSettings::Screening screening{.message = usableField<std::string>(table, "message")};
    if (const Json* stars = usableList(table, "starsConfig")) {
        // Set even for an empty list, which then means no stars, unlike a missing list, which
        // keeps the caller's. Entries without usable fields are kept too, because stars matches
        // them by position.
        auto& changes = screening.starsConfig.emplace();
        for (const Json& star : *stars) {
            changes.push_back(
                {usableField<std::string>(star, "label"), parseStarAction(findField(star, "action"))});
        }
    }
    return screening;
}

}  // namespace

RateAlert parseRateAlert(const Json& record) {
    RateAlert texts;
    // Writes an empty string over any default that RateAlert has, since ratingTexts takes empty to
    // mean not given.
    for (const auto& [key, text] : kTexts) texts.*text = usableField<std::string>(record, key).value_or("");
    return texts;
}

FeedbackSettings::FeedbackSettings(const UiContext& ui, const QZTagsManager& tags, RateAlert defaultTexts)
    : ui_(ui), tags_(tags), defaultTexts_(std::move(defaultTexts)) {}

const FeedbackSettings::Entry& FeedbackSettings::entry() {
    if (!entry_) {
        const Json table = remoteTable("QZFeedbackConfig");
        // A missing field is an empty optional, which equals neither value, so both flags then
        // stay false.
        entry_ = {.skipsScreening = usableField<std::string>(table, "targetContent") == "QZContentRating",
                  .disableCustomStylesheet = usableField<bool>(table, "disableCustomStylesheet") == true};
    }
    return *entry_;
}

const FeedbackSettings::Rating& FeedbackSettings::rating() {
    if (!rating_) rating_ = parseRating(remoteTable("QZContentRatingConfig"));
    return *rating_;
}

const FeedbackSettings::Screening& FeedbackSettings::screening() {
    if (!screening_) {
        screening_ = parseScreening(remoteTable("QZContentScreeningConfig"));
        const std::string appName = ui_.buildSettings ? translated(ui_, ui_.buildSettings->appName) : "";
        screening_->thanksMessage =
            ui_.i18n.t("QZFeedback Default Thanks Dialogue Message", {.variables = {{"appName", appName}}});
    }
    return *screening_;
}

// Empty is the mark for a missing text, so remote configuration cannot blank one. If the remote
// title is empty and the caller's is "Hi", the result is "Hi"; if both are empty, defaultTexts_
// decides.
RateAlert FeedbackSettings::ratingTexts(const RateAlert& callers) {
    RateAlert texts = rating().texts;
    for (const auto& [key, text] : kTexts) {
        if ((texts.*text).empty()) texts.*text = callers.*text;
        if ((texts.*text).empty()) texts.*text = defaultTexts_.*text;
    }
    return texts;
}

// The remote list sets the number of stars. With five from the caller and three remote entries,
// three come back. A sixth remote entry has no counterpart to borrow from, so it needs both its
// own label and its own action.
std::vector<Star> FeedbackSettings::stars(std::vector<Star> callers) {
    const auto& changes = screening().starsConfig;
    if (!changes) return callers;

    std::vector<Star> effective;
    for (std::size_t index = 0; index < changes->size(); ++index) {
        // A copy, so that the stylesheet set below does not end up in the cached settings.
        auto [label, action] = (*changes)[index];
        if (auto* rate = action ? std::get_if<RateAction>(&*action) : nullptr) {
            // A rate action from remote configuration carries no stylesheet, so without this the
            // caller's would be lost.
            rate->params.stylesheet = customRatingStylesheet(callers);
        }
        if (index < callers.size()) {
            effective.push_back(
                {label.value_or(callers[index].label), action.value_or(callers[index].action)});
        } else if (label && action) {
            effective.push_back({*label, *action});
        }
    }
    return effective;
}

Json FeedbackSettings::remoteTable(const std::string& name) const {
    const auto table = tags_.getTableWithoutDefault(name);
    return table ? *table : Json::object();
}

}  // namespace qz
