// The list file of import-prices and update: one row per stock with the header
// file,symbol,name,industry and, optionally, earnings, split and dateformat columns.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace prices {

constexpr double kLargestSplit = 1e6;  // the largest split factor a list may give

struct ListEntry {
  int line = 0;
  std::string file;      // the price file, relative to the list's folder
  std::string symbol;    // as given (UTF-8); empty: the price file's name stands for it
  std::string name;      // UTF-8
  std::string industry;  // a code or a name of the industry table, any case
  std::string earnings;  // an earnings file, or empty
  double split = 1;      // the stock's prices are divided by this
  std::string dateFormat;  // how this stock's files write their dates (DD/MM/YYYY, ...); empty: --date-format or found
};

// The rows of a list file; problems go to `problems` as "line N: what".
std::vector<ListEntry> ReadList(std::string_view text, std::vector<std::string>& problems);

// The folder part of `path` joined with `file` (a `file` starting with '/' stays as it is).
std::string PathBeside(const std::string& path, const std::string& file);

// The whole of the regular file at `path`, or false with `error` saying why
// (not there, not a regular file, larger than any price file).
bool ReadTextFile(const std::string& path, std::string& text, std::string& error);

}  // namespace prices
