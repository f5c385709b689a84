// Price files and earnings files: the daily, weekly or monthly rows of one stock
// as download sites and spreadsheets write them, and their calendar quarters.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "prices/calendar.h"

namespace prices {

struct PriceRow {
  int32_t day = 0;
  double high = 0, low = 0, close = 0;
  double pe = 0;
  bool hasPe = false;  // the row's PE field holds a number
  int line = 0;
};

struct PriceSeries {
  std::vector<PriceRow> rows;  // in date order
  bool closesOnly = false;     // no High and Low columns: high and low are the close
  int skipped = 0;             // empty rows and rows whose prices are null or NaN
};

// The rows of a price file with a Date and a Close column (or Adj Close, or
// Price), optionally High and Low (both or neither) and PE; other columns are
// ignored, a row with more fields than the header is refused. Without a pattern
// in `format` the file's dates are found by their shape (GuessDate), its slash
// dates all day first or all month first. Problems go to `problems` as "line N:
// what"; the series is usable only when none were added.
PriceSeries ReadPriceFile(std::string_view text, const DateFormat& format, std::vector<std::string>& problems);

struct EarningsRow {
  int32_t day = 0;
  double eps = 0;
};

// The rows of an earnings file with Date and EPS columns, in date order.
std::vector<EarningsRow> ReadEarningsFile(std::string_view text, const DateFormat& format,
                                          std::vector<std::string>& problems);

struct Quarter {
  QuarterKey key = 0;
  double high = 0, low = 0, close = 0;
  double pe = 0;
  bool hasPe = false;
};

// The complete quarters of a series, oldest first. A quarter is complete when its
// first row lies within 7 days of its start and its last row within 7 days of its
// end, and in a monthly file (rows 25 days or more apart) also when it has a row
// in each of its three months. High is the highest high, low the lowest low (both widened
// to take in the closes), close the last close, P/E the last PE given.
std::vector<Quarter> CompleteQuarters(const PriceSeries& series);

}  // namespace prices
