/*
 * Applies a list of credit entries to the balances, either as a test or as a move.
 */
#include "qzkivolibrary/economy/CreditMoves.hpp"

#include <algorithm>

#include "qzkivolibrary/economy/QZCredits.hpp"

namespace qz {

// An empty list holds, so a free product passes.
bool holdsCredits(const QZCredits& credits, std::span<const CreditEntry> entries) {
    return std::ranges::all_of(
        entries, [&](const CreditEntry& entry) { return credits.getCredits(entry.name) >= entry.quantity; });
}

// A negative balance counts as held, too.
bool holdsAnyOfEach(const QZCredits& credits, std::span<const CreditEntry> entries) {
    return std::ranges::all_of(entries,
                               [&](const CreditEntry& entry) { return credits.getCredits(entry.name) != 0; });
}

// Each entry is a change of its own, with its own signal, and its own save unless saves are held.
void addCredits(QZCredits& credits, std::span<const CreditEntry> entries) {
    for (const auto& [name, quantity] : entries) credits.addCredits(name, quantity);
}

void removeCredits(QZCredits& credits, std::span<const CreditEntry> entries) {
    for (const auto& [name, quantity] : entries) credits.removeCredits(name, quantity);
}

}  // namespace qz
