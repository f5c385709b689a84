// veltrand-report: the forecasting engine's results for a data file, as CSV.
#include <iostream>
#include <string>
#include <vector>

#include "cli/cli.h"
#include "cli/escape.h"
#include "tools/report/options.h"
#include "tools/report/report.h"

int main(int argc, char** argv) {
  cli::EscapeControlsOf(std::cerr);  // messages quote names and fields of files
  if (auto done = cli::StandardOptions("veltrand-report", report::kUsage, argc, argv)) return *done;
  std::vector<std::string> args(argv + 1, argv + argc);
  return report::RunReport(args, std::cout, std::cerr);
}
