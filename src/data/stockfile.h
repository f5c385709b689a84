// VELTRAND.DAT: reading it into the stock store and writing the store back out.
// The file is 41729 bytes (bytes after that are not read): the stock count, the
// quarter counts, the first and latest quarter dates, seven 135 x 40 byte
// matrices and the names, symbols and industry codes of 135 stock rows.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace stock {

constexpr std::string_view kStockFileName = "VELTRAND.DAT";
constexpr int kStockFileSize = 41729;

enum class LoadOutcome {
  loaded,   // the store holds the file
  missing,  // no such file in the current directory
  unreadable,  // the file is there but cannot be read (message: the reason, in capitals)
  short_,   // the file ended before byte 41729
  refused,  // the contents break a rule the program relies on; see the message
};

struct LoadResult {
  LoadOutcome outcome = LoadOutcome::missing;
  std::string message;  // empty when loaded; otherwise one line naming the file, field and stock
                        // (unreadable: the reason in capitals, for a message box)
  std::string named;    // not loaded: one line naming the file and the reason in words, for
                        // the tools ("MY.DAT: is not a regular file"); empty for start-up's own
};

// Fills the store from `bytes` (the whole file). Refuses a stockCount outside
// 0..134 and a quarterCount outside 1..40 for a stock 1..stockCount; rows after
// stockCount and bytes past each stock's quarters are not looked at. On any
// outcome other than loaded the store is left unchanged. Never stops the program.
LoadResult LoadStockDataFromBytes(std::span<const uint8_t> bytes, std::string_view fileName = kStockFileName);

// Reads the file at `path` through the bounded reader and loads it as
// LoadStockDataFromBytes does, never more than its 41729 bytes: a file that is not
// there is `missing`, one that is not a regular file or cannot be opened
// `unreadable`, a read error after opening `short_`.
LoadResult LoadStockDataFromFile(const std::string& path);

// Start-up's load: finds VELTRAND.DAT in the current directory (DOS name
// matching) and loads it. Never stops the program: a short file, a read error, a
// missing or a refused file is returned for start-up to report.
LoadResult LoadStockData();

// The store as a 41729-byte VELTRAND.DAT image: all 135 rows and 40 columns as
// they stand, strings with their full width.
std::vector<uint8_t> StockDataToBytes();

}  // namespace stock
