// The number fields every table of veltrand-report writes (texts go through the
// data layer's CSV writer, csv::Field).
#pragma once

#include <string>

namespace report {

// A number with 6 decimals; a value that prints as zero prints without a sign.
std::string Num(double v);

}  // namespace report
