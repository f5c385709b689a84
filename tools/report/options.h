// The command line of veltrand-report.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace report {

enum class Mode { evaluate, screen, slots, tagBuy, tagSell, tagCriteria };

struct Options {
  std::string dataFile;      // empty: VELTRAND.DAT in the current directory
  int16_t method = 1;        // 1 LN, 2 LS, 3 AV, 4 SP
  int16_t window = 12;       // 1..16
  std::string criteriaFile;  // empty: the default criteria
  Mode mode = Mode::evaluate;
  bool help = false;
};

extern const char* const kUsage;

// The options of `args`, or nothing with `error` saying what is wrong.
std::optional<Options> ParseOptions(const std::vector<std::string>& args, std::string& error);

}  // namespace report
