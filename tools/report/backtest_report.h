// veltrand-report --backtest: the walk-forward backtest of every stock as a
// summary per method and window, per stock, or one row per forecast, and the
// picture of the summary.
#pragma once

#include <iosfwd>
#include <string>

#include "tools/report/options.h"

namespace report {

// Writes the table `options` asks for to `out` (the store and criteria are
// loaded), and the picture to options.pictureFile when one is asked for;
// `dataName` is the data file's name as the picture shows it. Returns the exit
// code: 0, or 2 when the picture cannot be written (said on `err`).
int WriteBacktest(const Options& options, const std::string& dataName, std::ostream& out, std::ostream& err);

}  // namespace report
