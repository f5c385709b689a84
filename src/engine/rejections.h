// Why stocks are not recommended: what the screening says of one stock without
// disturbing the evaluation a screen holds, and the count of stocks by what
// rejected them, with its text for the messages of an empty result.
#pragma once

#include <array>
#include <string>

#include "data/vocabulary.h"

namespace engine {

// What ScreenStock would leave in rejectedBy for currentStock (a criterion
// 1..12, kRejectedByGuard, or 0 when nothing rejects it), screened on a copy of
// the engine's state, so the program's evaluation stays as it was.
int ScreeningRejection();

// The name of what rejected a stock: the criterion's name, "NO USABLE PROJECTION"
// for a guard, empty for nothing.
std::string RejectionName(int rejectedBy);

// Stocks counted by what rejected them.
struct RejectionCounts {
  std::array<int, vocab::kCriteria + 1> byCriterion{};  // [1..12] stocks the criterion rejected first
  int byGuard = 0;                                      // stocks without a usable projection

  void Count(int rejectedBy);
  bool Empty() const;
  // The most frequent reasons, most first (ties in criterion order, the guard
  // last), as "PE RATIO 30, PRICE ERROR HIGH 12": as many as fit `width`
  // characters, at least one; empty when nothing was counted.
  std::string Top(std::size_t width) const;
};

}  // namespace engine
