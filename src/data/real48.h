// Real48: the 6-byte floating-point number of the data and settings files.
// Byte 0 is the exponent biased by 129 (0 means the value 0); bytes 1..5 hold a
// 39-bit fraction with an implied leading 1, least significant byte first; the
// top bit of byte 5 is the sign. Values are decoded exactly to double when a file
// is read; arithmetic runs in double; values are encoded (round to nearest) when
// a file is written.
#pragma once

#include <array>
#include <cstdint>

namespace real48 {

using Bytes = std::array<uint8_t, 6>;

// The exact value of the six bytes at `bytes`. Never NaN or infinite.
double Decode(const uint8_t* bytes);
inline double Decode(const Bytes& bytes) { return Decode(bytes.data()); }

// The nearest Real48 to `value` (ties to even). Zero, values too small for the
// format and NaN encode as 0; values too large saturate at the largest Real48 of
// the same sign. Decode(Encode(Decode(b))) gives the bytes b back for every b
// with a non-zero exponent, and a 0 exponent gives six zero bytes.
Bytes Encode(double value);

// The double that the nearest Real48 to `value` stands for: Decode(Encode(value)).
double Round(double value);

}  // namespace real48
