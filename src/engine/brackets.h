// The bracket formulas, returns and recommendations of one slot of a forecast,
// shared by the two evaluation entry points (not part of the engine's interface).
#pragma once

#include "engine/forecast.h"

namespace engine::detail {

// Step 1 and 2: bracketMid and the fixed-bracket prices of slot j.
void FixedBracketPrices(StockForecast& f, int j);
// Step 3: the fixed-return prices of slot j.
void FixedReturnPrices(StockForecast& f, int j);
// Step 4: variableRor of slot j.
void VariableRor(StockForecast& f, int j);
// Step 5: variableBracket of slot j.
void VariableBracket(StockForecast& f, int j);
// The buy-case or sell-case returns of both strategies at slot 16 for price p.
void ComputeReturns(StockForecast& f, double p);
// All three strings "NO ACTION", then each strategy's BUY / SELL for price p.
void Recommend(StockForecast& f, double p);
// All three strings "NO ACTION" (a rejection or a failed criterion).
void NoAction(StockForecast& f);
// recommendation := BUY or SELL when both strategies agree, else NO ACTION.
void Combine(StockForecast& f);

}  // namespace engine::detail
