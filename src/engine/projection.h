// Price series of the current stock and the four projection methods over the
// sixteen projection slots: LN (slope over the window), LS (least-squares line),
// AV (average plus mean change) and SP (pattern table with smoothing).
//
// Short histories: a slot's arithmetic may reach quarters before quarter 1 (slot 1
// reads down to lastQuarter - 15 - W, SP and its smoothing further). Every method
// takes a quarter index below 1 as quarter 1, so a stock with few quarters is
// projected as though its first quarter had held for ever before it. No method
// reads outside quarters 1..quarterCount[currentStock].
#pragma once

#include <cstdint>

#include "engine/state.h"

namespace engine {

// Sets the method and window every session starts with: LN over 12 quarters.
void SetDefaultProjection(State& st = state);

// Fills quarterHigh, quarterLow, quarterPrice for quarters 1..quarterCount[currentStock];
// nothing while st.priceSeriesHeld.
void LoadPriceSeries(State& st = state);

// Project slots firstSlot..lastSlot (1 <= firstSlot <= lastSlot <= 16) into
// forecast.projectedHigh / projectedLow of st, leaving the other slots alone. They
// read lastQuarter and projectionWindow. LS and AV need LoadPriceSeries first; LN needs
// it only when firstSlot != lastSlot (a single slot loads its own prices).
void ProjectLinear(int16_t firstSlot, int16_t lastSlot, State& st = state);
void ProjectLeastSquares(int16_t firstSlot, int16_t lastSlot, State& st = state);
void ProjectAverage(int16_t firstSlot, int16_t lastSlot, State& st = state);
// Sets lastQuarter itself; the raw step covers firstSlot..lastSlot, the smoothing
// all sixteen slots. Needs LoadPriceSeries first.
void ProjectPattern(int16_t firstSlot, int16_t lastSlot, State& st = state);

}  // namespace engine

namespace engine {

// The projections a pass over many stocks needs (ScreenStock, TestCriteria):
// slot 16 with the current method (SP projects all sixteen), then slot 12, the
// forecast made four quarters ago (SP has it already). Both load what they read.
void ProjectLatestSlot(State& st = state);
void ProjectYearAgoSlot(State& st = state);

}  // namespace engine
