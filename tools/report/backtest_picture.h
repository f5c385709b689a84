// The picture of a backtest summary: a grid of methods x windows, each cell
// coloured by its mean error, with a legend, the data file's name and the as-of
// range, drawn with the program's graphics calls on the headless host.
#pragma once

#include <string>
#include <vector>

#include "engine/backtest_summary.h"

namespace report {

// Draws `cells` (the summary over the loaded store) on a 640 x 480 screen in the
// first colour set and writes it as a PNG to `path`. False with the reason in
// `error` when the file cannot be written.
bool WriteBacktestPicture(const std::vector<engine::BacktestCell>& cells, const std::string& dataName,
                          const std::string& path, std::string* error);

// The colour band 0..4 (best to worst) of a mean error within lo..hi.
int ErrorBand(double error, double lo, double hi);

}  // namespace report
