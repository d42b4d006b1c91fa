#pragma once

#include <string>

#include "qzkivolibrary/services/interaction/QZInteractionConfig.hpp"

/// The operations that criteria are made of. An entry of another shape than one expects counts as absent, and
/// a condition that computes with its target throws unless that is a number.
namespace qz::commonActions {

namespace update {

/// Counts the posts.
void incremental(UsageData& usage, const std::string& word, const InteractionArgument& argument);
/// Sets a flag, or clears it when the argument is false.
void flag(UsageData& usage, const std::string& word, const InteractionArgument& argument);
/// The same, with one flag for each version of the app.
void flagVersion(UsageData& usage, const std::string& word, const InteractionArgument& argument);
/// Keeps a number or a truth value; a post without an argument removes the entry.
void value(UsageData& usage, const std::string& word, const InteractionArgument& argument);
/// Keeps the time.
void timestamp(UsageData& usage, const std::string& word, const InteractionArgument& argument);

}  // namespace update

namespace condition {

bool equals(const UsageData& usage, const std::string& word, const Criterion::Target& target);
/// Also holds at equality.
bool greater(const UsageData& usage, const std::string& word, const Criterion::Target& target);
bool flag(const UsageData& usage, const std::string& word, const Criterion::Target& target);
/// The newest version that has a flag has it set, and this version's flag equals the target.
bool flagVersion(const UsageData& usage, const std::string& word, const Criterion::Target& target);
bool flagOnCurrentVersion(const UsageData& usage, const std::string& word, const Criterion::Target& target);
/// Never holds at 0.
bool multiple(const UsageData& usage, const std::string& word, const Criterion::Target& target);
/// Both hold while no time is kept.
bool timeDiffInDays(const UsageData& usage, const std::string& word, const Criterion::Target& target);
bool timeDiffInSeconds(const UsageData& usage, const std::string& word, const Criterion::Target& target);
/// The app is newer than at the last `updateVersion`, or than the target before the first.
bool versionUpdate(const UsageData& usage, const std::string& word, const Criterion::Target& target);

}  // namespace condition

namespace reset {

void incremental(UsageData& usage, const std::string& word);
void flag(UsageData& usage, const std::string& word);

}  // namespace reset

namespace afterAction {

void updateVersion(QZInteraction& interaction);

}  // namespace afterAction
}  // namespace qz::commonActions
