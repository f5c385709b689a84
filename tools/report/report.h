// veltrand-report: the engine's results for every stock of a data file as CSV,
// so the engine can be checked and used without the screens.
#pragma once

#include <iosfwd>
#include <string>
#include <vector>

namespace report {

// Runs the tool with `args` (the command line without the program name),
// writing the CSV to `out` and messages to `err`. Returns the exit code: 0, or 2
// for bad arguments or a bad file.
int RunReport(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace report
