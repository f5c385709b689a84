// Stock screening: the passes over many stocks that judge currentStock by its
// latest quarter only. ScreenStock fills the latest slot of the forecast and
// rejects a stock at the first failing criterion; TestCriteria is the tagging
// screen's yes-or-no test of every band criterion.
#pragma once

#include "engine/state.h"

namespace engine {

// Both passes leave in st.rejectedBy what rejected currentStock: the criterion
// 1..12 whose band it failed first, kRejectedByGuard when a projection too small
// to judge (a guard) did, 0 when nothing did.

// The latest slot only, for passes over many stocks: rejects a stock as soon as a
// criterion fails (all three recommendations then "NO ACTION"); sets lastQuarter.
// Does not touch crossoverError.
void ScreenStock(State& st = state);

// Sets lastQuarter and st.passesCriteria for currentStock; stops at the first failing test.
void TestCriteria(State& st = state);

}  // namespace engine
