// The fields every table of veltrand-report writes: numbers, and the store's
// texts in UTF-8 through the data layer's CSV writer.
#pragma once

#include <string>
#include <string_view>

namespace report {

// A number with 6 decimals; a value that prints as zero prints without a sign.
std::string Num(double v);

// A text of the store (a symbol, name or industry code in the screens' code
// page) as one CSV field in UTF-8.
std::string Text(std::string_view cp437);

}  // namespace report
