// The command line of veltrand-report.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace report {

enum class Mode { evaluate, screen, slots, tagBuy, tagSell, tagCriteria, backtest };

// The tables of --backtest.
enum class BacktestTable { summary, byStock, detail };

struct Options {
  std::string dataFile;      // empty: VELTRAND.DAT in the current directory
  int16_t method = 1;        // 1 LN, 2 LS, 3 AV, 4 SP
  int16_t window = 12;       // 1..16
  bool methodGiven = false;  // --method was given (a backtest then covers that method only)
  bool windowGiven = false;  // --window was given
  std::string criteriaFile;  // empty: the default criteria
  Mode mode = Mode::evaluate;
  BacktestTable table = BacktestTable::summary;  // with Mode::backtest
  std::string pictureFile;                       // --png: the backtest picture, empty for none
  int jobs = 0;                                  // --jobs: the backtest's threads, 0 for one per core
  bool help = false;
};

extern const char* const kUsage;

// "LN", "LS", "AV" or "SP" for methods 1..4, "NAIVE" for the backtest's
// baseline; empty for any other number.
std::string_view MethodName(int16_t method);

// The options of `args`, or nothing with `error` saying what is wrong.
std::optional<Options> ParseOptions(const std::vector<std::string>& args, std::string& error);

}  // namespace report
