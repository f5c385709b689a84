// Real48 decoding and encoding (see real48.h for the layout).
#include "data/real48.h"

#include <cmath>
#include <cstdint>

namespace real48 {

namespace {

constexpr int kBias = 129;                          // exponent byte of 2^0 is 129
constexpr uint64_t kFractionUnit = 1ULL << 39;     // the implied leading 1 of the fraction
constexpr uint64_t kFractionMask = kFractionUnit - 1;

Bytes Pack(int exponent, uint64_t fraction, bool negative) {
  Bytes b{};
  b[0] = static_cast<uint8_t>(exponent);
  for (int i = 0; i < 5; ++i) b[1 + i] = static_cast<uint8_t>(fraction >> (8 * i));
  if (negative) b[5] |= 0x80;
  return b;
}

}  // namespace

double Decode(const uint8_t* bytes) {
  if (bytes[0] == 0) return 0.0;
  uint64_t fraction = 0;
  for (int i = 4; i >= 0; --i) fraction = (fraction << 8) | bytes[1 + i];
  fraction &= kFractionMask;
  // A 40-bit significand and an exponent of -128..126 are exact in a double.
  double value = std::ldexp(static_cast<double>(kFractionUnit + fraction), bytes[0] - kBias - 39);
  return (bytes[5] & 0x80) ? -value : value;
}

Bytes Encode(double value) {
  if (std::isnan(value) || value == 0.0) return Bytes{};
  bool negative = std::signbit(value);
  double magnitude = std::fabs(value);
  if (std::isinf(magnitude)) return Pack(255, kFractionMask, negative);
  int e = 0;
  double f = std::frexp(magnitude, &e);  // magnitude = f * 2^e, 0.5 <= f < 1
  // Significand 2f in [1, 2) scaled to 40 bits, rounded to nearest (ties to even).
  double scaled = std::nearbyint(std::ldexp(f, 40));
  auto significand = static_cast<uint64_t>(scaled);
  int exponent = e - 1 + kBias;
  if (significand == (kFractionUnit << 1)) {  // rounding carried into the next power of two
    significand = kFractionUnit;
    ++exponent;
  }
  if (exponent > 255) return Pack(255, kFractionMask, negative);
  if (exponent < 1) return Bytes{};
  return Pack(exponent, significand - kFractionUnit, negative);
}

double Round(double value) { return Decode(Encode(value)); }

}  // namespace real48
