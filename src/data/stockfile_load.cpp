// Start-up's load of VELTRAND.DAT from the current directory, found by its DOS
// name. A short file or a read error is the run-time library's input/output
// error stop; a missing or refused file goes back to start-up to report.
#include "data/stockfile.h"

#include <string>

#include "data/runtime_error.h"
#include "platform/dos.h"

namespace stock {

LoadResult LoadStockData() {
  std::optional<std::string> path = dos::FindFile(kStockFileName);
  if (!path) return {LoadOutcome::missing, std::string(kStockFileName) + " is not in the current directory"};
  LoadResult result = LoadStockDataFromFile(*path);
  if (result.outcome == LoadOutcome::short_) rtl::RunTimeError(rtl::kDiskReadError, kStockFileName);
  return result;
}

}  // namespace stock
