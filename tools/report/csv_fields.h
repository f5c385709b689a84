// The fields every table of veltrand-report writes: numbers, and the store's
// texts in UTF-8 through the data layer's CSV writer. Numbers go through
// std::to_chars, which writes the bytes printf would without its cost.
#pragma once

#include <string>
#include <string_view>

namespace report {

// A number with 6 decimals, as "%.6f" prints it; a value that prints as zero
// prints without a sign.
std::string Num(double v);
// The same number appended to `row`.
void AppendNum(std::string& row, double v);
// An integer appended to `row`.
void AppendInt(std::string& row, long v);
// `v` with `decimals` decimals, as "%.<decimals>f" prints it (the picture's texts).
std::string Fixed(double v, int decimals);

// A text of the store (a symbol, name or industry code in the screens' code
// page) as one CSV field in UTF-8.
std::string Text(std::string_view cp437);

}  // namespace report
