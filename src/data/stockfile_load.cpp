// Start-up's load of VELTRAND.DAT from the current directory, found by its DOS
// name. A short file or a read error is the run-time library's input/output
// error stop; a missing, unreadable or refused file goes back to start-up to report.
#include "data/stockfile.h"

#include <sys/stat.h>

#include <string>

#include "data/runtime_error.h"
#include "platform/dos/dos.h"

namespace stock {

LoadResult LoadStockData() {
  std::optional<std::string> path = dos::FindFile(kStockFileName);
  struct stat info {};
  if (!path && ::lstat(std::string(kStockFileName).c_str(), &info) == 0) return {LoadOutcome::unreadable, "NOT A FILE", ""};
  if (!path) return {LoadOutcome::missing, std::string(kStockFileName) + " is not in the current directory", ""};
  LoadResult result = LoadStockDataFromFile(*path);
  if (result.outcome == LoadOutcome::short_) rtl::RunTimeError(rtl::kDiskReadError, kStockFileName);
  return result;
}

}  // namespace stock
