/*
 * Supplies the ready-made functions that criteria are built from: updates write a word's entry in
 * the usage data, conditions compare it with a target, and resets remove it. An update and its
 * condition must agree on the kind of value stored, such as a count, a flag, a timestamp or flags
 * per version.
 */
#include "qzkivolibrary/services/interaction/QZInteractionCommonActions.hpp"

#include <cmath>
#include <cstdlib>

#include "qzkivolibrary/core/Assert.hpp"
#include "qzkivolibrary/services/Calendar.hpp"
#include "qzkivolibrary/services/interaction/QZInteraction.hpp"

namespace qz::commonActions {
namespace {

using Target = Criterion::Target;

constexpr const char* kVersionKey = "version";

// A word without a stored number counts as 0.
double countOf(const UsageData& usage, const std::string& word) {
    const double* count = usage.find<double>(word);
    return count ? *count : 0;
}

// True only for a stored bool that is false. Any other kind of value, including an empty one, is
// not false and so passes for a set flag.
template <class Variant>
bool isFalse(const Variant& value) {
    const bool* flag = std::get_if<bool>(&value);
    return flag && !*flag;
}

double numberIn(const Target& target, const std::string& word) {
    const double* number = std::get_if<double>(&target);
    check(number != nullptr, "ERROR : QZInteractionCommonActions : \"{}\" needs a number as its target",
          word);
    return *number;
}

// A word with no recorded time counts as passed, so a time limit does not hold back the first
// occurrence.
bool hasPassed(double seconds, const UsageData& usage, const std::string& word) {
    const double* since = usage.find<double>(word);
    return !since || usage.now() - *since >= seconds;
}

}  // namespace

void update::incremental(UsageData& usage, const std::string& word, const InteractionArgument& /*argument*/) {
    const double count = countOf(usage, word);
    usage.data()[word] = count + 1;
}

void update::flag(UsageData& usage, const std::string& word, const InteractionArgument& argument) {
    usage.data()[word] = !isFalse(argument);
}

void update::flagVersion(UsageData& usage, const std::string& word, const InteractionArgument& argument) {
    // The map must exist before the next line, since std::get throws when the entry holds another
    // type. Flags of earlier versions are kept beside the current one.
    if (!usage.find<VersionFlags>(word)) usage.data()[word] = VersionFlags{};
    std::get<VersionFlags>(usage.data()[word])[usage.versionCode()] = !isFalse(argument);
}

void update::value(UsageData& usage, const std::string& word, const InteractionArgument& argument) {
    if (const double* number = std::get_if<double>(&argument)) {
        usage.data()[word] = *number;
    } else if (std::holds_alternative<std::monostate>(argument)) {
        // A word sent with nothing clears the entry.
        usage.data().erase(word);
    } else {
        // A bool is stored as it is, while a mail alert pointer becomes true, so the pointer
        // itself is never kept.
        flag(usage, word, argument);
    }
}

void update::timestamp(UsageData& usage, const std::string& word, const InteractionArgument& /*argument*/) {
    usage.data()[word] = usage.now();
}

bool condition::equals(const UsageData& usage, const std::string& word, const Target& target) {
    return countOf(usage, word) == numberIn(target, word);
}

bool condition::greater(const UsageData& usage, const std::string& word, const Target& target) {
    // Reaching the target is enough: with a target of 3, a count of 3 already meets it.
    return countOf(usage, word) >= numberIn(target, word);
}

bool condition::flag(const UsageData& usage, const std::string& word, const Target& target) {
    const auto entry = usage.data().find(word);
    // A word never heard counts as false, so it meets a target of false. A target that holds
    // something other than a bool is never met.
    return Target(entry != usage.data().end() && !isFalse(entry->second)) == target;
}

bool condition::flagVersion(const UsageData& usage, const std::string& word, const Target& target) {
    const auto* flags = usage.find<VersionFlags>(word);
    // The last entry in the map must be true as well, on top of the check for the current version.
    return flags && !flags->empty() && flags->rbegin()->second && flagOnCurrentVersion(usage, word, target);
}

bool condition::flagOnCurrentVersion(const UsageData& usage, const std::string& word, const Target& target) {
    const auto* flags = usage.find<VersionFlags>(word);
    const double current = usage.versionCode();
    return Target(flags && flags->contains(current) && flags->at(current)) == target;
}

bool condition::multiple(const UsageData& usage, const std::string& word, const Target& target) {
    const double count = countOf(usage, word);
    // Zero is ruled out first because its remainder is also 0. With a target of 5, counts of 5 and
    // 10 pass and 7 does not.
    return count != 0 && std::fmod(count, numberIn(target, word)) == 0;
}

bool condition::timeDiffInDays(const UsageData& usage, const std::string& word, const Target& target) {
    return hasPassed(numberIn(target, word) * kSecondsPerDay, usage, word);
}

bool condition::timeDiffInSeconds(const UsageData& usage, const std::string& word, const Target& target) {
    return hasPassed(numberIn(target, word), usage, word);
}

bool condition::versionUpdate(const UsageData& usage, const std::string& word, const Target& target) {
    const auto* recorded = usage.find<std::string>(kVersionKey);
    // The target is the baseline only until a version is recorded. A recorded "12" is met by
    // version code 13 but not by 12.
    return (recorded ? std::strtod(recorded->c_str(), nullptr) : numberIn(target, word)) <
           usage.versionCode();
}

void reset::incremental(UsageData& usage, const std::string& word) {
    // With the entry gone, countOf starts again from 0.
    usage.data().erase(word);
}

void reset::flag(UsageData& usage, const std::string& word) {
    usage.data().erase(word);
}

void afterAction::updateVersion(QZInteraction& interaction) {
    UsageData& usage = interaction.usageData();
    // Stored as text because versionUpdate looks for a string under this key. That condition then
    // stays unmet until the version code rises.
    usage.data()[kVersionKey] = fmt::to_string(usage.versionCode());
}

}  // namespace qz::commonActions
