// Stock screening: the passes over many stocks that judge currentStock by its
// latest quarter only. ScreenStock fills the latest slot of the forecast and
// rejects a stock at the first failing criterion; TestCriteria is the tagging
// screen's yes-or-no test of every band criterion.
#pragma once

#include <cstdint>

namespace engine {

inline uint8_t passesCriteria = 0;  // 1 when the last TestCriteria passed, else 0

// What rejected currentStock in the last ScreenStock or TestCriteria: the
// criterion 1..12 whose band it failed first, kRejectedByGuard when a projection
// too small to judge (a guard) did, 0 when nothing did.
constexpr int kRejectedByGuard = -1;
inline int rejectedBy = 0;

// The latest slot only, for passes over many stocks: rejects a stock as soon as a
// criterion fails (all three recommendations then "NO ACTION"); sets lastQuarter.
// Does not touch crossoverError.
void ScreenStock();

// Sets lastQuarter and passesCriteria for currentStock; stops at the first failing test.
void TestCriteria();

}  // namespace engine
