// veltrand-report: the forecasting engine's results for a data file, as CSV.
#include <iostream>
#include <string>
#include <vector>

#include "tools/report/report.h"

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  return report::RunReport(args, std::cout, std::cerr);
}
