// update: the loaded store extended by the complete quarters that the list's price
// files hold beyond its latest quarter, the oldest dropped to stay at 40.
#pragma once

#include <string>

#include "prices/import_prices.h"

namespace prices {

// Every stock of the store must be in the list (by symbol) and every stock of the
// list in the store; a price file whose quarters in the store differ from it by
// more than the eighths' rounding is refused, naming the stock and quarter.
// `inName` names the store's file in messages. True when the store was replaced.
bool UpdatePrices(const std::string& listPath, const std::string& inName, const ImportOptions& options,
                  Report& report);

}  // namespace prices
