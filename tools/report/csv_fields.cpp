// Number fields of the report's CSV tables.
#include "tools/report/csv_fields.h"

#include <charconv>
#include <cmath>

#include "data/codepage.h"
#include "data/csv.h"

namespace report {

namespace {

// Room for any double in fixed notation: 309 digits before the point, a sign,
// the point and the decimals.
constexpr int kMaxDecimals = 16;
constexpr size_t kFixedRoom = 1 + 309 + 1 + kMaxDecimals;

void AppendFixed(std::string& row, double v, int decimals) {
  char buffer[kFixedRoom];
  const std::to_chars_result r = std::to_chars(buffer, buffer + sizeof buffer, v, std::chars_format::fixed, decimals);
  row.append(buffer, r.ptr);
}

}  // namespace

void AppendNum(std::string& row, double v) {
  if (std::fabs(v) < 5e-7) v = 0.0;
  AppendFixed(row, v, 6);
}

std::string Num(double v) {
  std::string text;
  AppendNum(text, v);
  return text;
}

void AppendInt(std::string& row, long v) {
  char buffer[24];
  row.append(buffer, std::to_chars(buffer, buffer + sizeof buffer, v).ptr);
}

std::string Fixed(double v, int decimals) {
  std::string text;
  AppendFixed(text, v, decimals < 0 ? 0 : decimals > kMaxDecimals ? kMaxDecimals : decimals);
  return text;
}

std::string Text(std::string_view cp437) { return csv::Field(codepage::Cp437ToUtf8(cp437)); }

}  // namespace report
