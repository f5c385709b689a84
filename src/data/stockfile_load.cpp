// Start-up's load of VELTRAND.DAT from the current directory, found by its DOS
// name. Every outcome (a short file too) goes back to start-up to report.
#include "data/stockfile.h"

#include <sys/stat.h>

#include <string>

#include "platform/dos/dos.h"

namespace stock {

LoadResult LoadStockData() {
  std::optional<std::string> path = dos::FindFile(kStockFileName);
  struct stat info {};
  if (!path && ::lstat(std::string(kStockFileName).c_str(), &info) == 0) return {LoadOutcome::unreadable, "NOT A FILE", ""};
  if (!path) return {LoadOutcome::missing, std::string(kStockFileName) + " is not in the current directory", ""};
  return LoadStockDataFromFile(*path);
}

}  // namespace stock
