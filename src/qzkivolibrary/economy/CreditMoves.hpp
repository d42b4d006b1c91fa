#pragma once

#include <span>

#include "qzkivolibrary/economy/Product.hpp"

namespace qz {

class QZCredits;

/// Whether every entry's credit has a balance of at least its quantity.
[[nodiscard]] bool holdsCredits(const QZCredits& credits, std::span<const CreditEntry> entries);
/// Whether no entry's credit is at 0.
[[nodiscard]] bool holdsAnyOfEach(const QZCredits& credits, std::span<const CreditEntry> entries);
void addCredits(QZCredits& credits, std::span<const CreditEntry> entries);
void removeCredits(QZCredits& credits, std::span<const CreditEntry> entries);

}  // namespace qz
