// Number fields of the report's CSV tables.
#include "tools/report/csv_fields.h"

#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>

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

// `v` with 6 decimals for |v| below 2^43, exactly as printf rounds it (to the
// nearest, an exact tie to even), in integer arithmetic: |v| is m * 2^e with m an
// integer, so |v| * 10^6 is m * 5^6 * 2^(e + 6), whose rounding is a shift. The
// detail table is millions of such numbers. False, with nothing written, for any
// other value.
bool AppendSixDecimals(std::string& row, double v) {
  const double magnitude = std::fabs(v);
  if (!(magnitude < 0x1p43)) return false;
  // The bits of the double: |v| = mantissa * 2^(exponent), subnormals included.
  const auto bits = std::bit_cast<uint64_t>(magnitude);
  const auto biased = static_cast<int>(bits >> 52);
  const uint64_t mantissa = (bits & ((uint64_t{1} << 52) - 1)) | (biased > 0 ? uint64_t{1} << 52 : 0);
  const int exponent = (biased > 0 ? biased : 1) - 1075;
  const int shift = exponent + 6;  // |v| * 10^6 = scaled * 2^shift, shift at most -4
  const unsigned __int128 scaled = static_cast<unsigned __int128>(mantissa) * 15625;  // below 2^67
  uint64_t units = 0;  // |v| * 10^6 rounded; 0 when below half a unit (scaled < 2^67)
  if (const int drop = -shift; drop < 68) {
    const unsigned __int128 one = 1, kept = scaled >> drop, rest = scaled - (kept << drop), half = one << (drop - 1);
    units = static_cast<uint64_t>(kept) + ((rest > half || (rest == half && (kept & 1) != 0)) ? 1 : 0);
  }
  char buffer[32];  // a sign, at most 14 digits, the point and six decimals
  char* end = buffer;
  if (std::signbit(v)) *end++ = '-';
  end = std::to_chars(end, buffer + 24, units / 1000000).ptr;
  *end = '.';
  const auto decimals = static_cast<uint32_t>(units % 1000000);
  // Three pairs of digits, each apart from the others rather than a digit after a digit.
  const uint32_t pairs[3] = {decimals / 10000, decimals / 100 % 100, decimals % 100};
  for (int i = 0; i < 3; ++i) {
    end[1 + 2 * i] = static_cast<char>('0' + pairs[i] / 10);
    end[2 + 2 * i] = static_cast<char>('0' + pairs[i] % 10);
  }
  row.append(buffer, end + 7);  // one append a number
  return true;
}

void AppendNum(std::string& row, double v) {
  if (std::fabs(v) < 5e-7) v = 0.0;
  if (!AppendSixDecimals(row, v)) AppendFixed(row, v, 6);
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
