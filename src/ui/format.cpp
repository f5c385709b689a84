// Number formatting: FormatWhole, FormatFixed2 and FormatInteger.
// Values too large for their field are cut to the field's limit rather than
// overflowing an integer, so no value (not even an infinity) is undefined.
#include "ui/format.h"

#include <cmath>
#include <cstdio>

namespace ui {

namespace {

std::string CutTo(std::string text, std::size_t limit) {
  if (text.size() > limit) text.resize(limit);
  return text;
}

// Text of a non-finite value; these never come from the engine, but a
// formatter must not misbehave on them.
std::string NonFinite(double v) {
  if (std::isnan(v)) return "NAN";
  return v < 0 ? "-INF" : "INF";
}

// v with an exact tie at two decimals (a price in eighths such as 12.125)
// moved away from zero, as rounding to two decimals means; printf would round
// such ties to even and show 12 1/8 as 12.12 but 12 3/8 as 12.38.
double RoundTiesAway(double v) {
  const double scaled = v * 100.0;
  if (std::fabs(scaled) >= 1e15) return v;
  const double whole = std::trunc(scaled);
  if (std::fabs(scaled - whole) != 0.5 || std::fma(v, 100.0, -scaled) != 0.0) return v;
  return (whole + std::copysign(1.0, scaled)) / 100.0;
}

}  // namespace

std::string FormatWhole(double v) {
  if (!std::isfinite(v)) return CutTo(NonFinite(v), 8);
  // Adding 0.0 turns a truncated -0 into +0, so -0.5 reads "0".
  double whole = std::trunc(v) + 0.0;
  char buffer[400];
  std::snprintf(buffer, sizeof buffer, "%.0f", whole);
  return CutTo(buffer, 8);
}

std::string FormatFixed2(double v) {
  if (!std::isfinite(v)) return CutTo(NonFinite(v), 10);
  char buffer[400];
  std::snprintf(buffer, sizeof buffer, "%7.2f", RoundTiesAway(v));
  std::string text = buffer;
  // A value that rounds to zero from below prints as "-0.00"; show it as 0.00.
  if (text.find_first_not_of(" -0.") == std::string::npos) {
    std::snprintf(buffer, sizeof buffer, "%7.2f", 0.0);
    text = buffer;
  }
  return CutTo(text, 10);
}

std::string FormatInteger(int32_t n) { return CutTo(std::to_string(n), 10); }

}  // namespace ui
