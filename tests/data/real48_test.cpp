// Real48 decoding, encoding with round to nearest, and the exact round trip.
#include "data/real48.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>

namespace {

struct Known {
  double value;
  // Byte 0 is the exponent with a bias of 129, bytes 1 to 5 hold the fraction with the low byte
  // first, and the top bit of byte 5 is the sign. So 12.375 = 1.546875 * 2^3 has the exponent 129
  // + 3 = 0x84, and its fraction 0.546875 * 128 = 70 gives 0x46 in the last byte.
  real48::Bytes bytes;
};

// clang-format off
const Known kKnown[] = {
  {  0.0,    {0x00, 0, 0, 0, 0, 0x00} },
  {  1.0,    {0x81, 0, 0, 0, 0, 0x00} },
  { -2.0,    {0x82, 0, 0, 0, 0, 0x80} },
  {  0.25,   {0x7F, 0, 0, 0, 0, 0x00} },
  {  12.375, {0x84, 0, 0, 0, 0, 0x46} },
  {  255.875,{0x88, 0, 0, 0, 0xE0, 0x7F} },
  {  1.5,    {0x81, 0, 0, 0, 0, 0x40} },
  {  1.0 + std::ldexp(1.0, -39), {0x81, 0x01, 0, 0, 0, 0x00} },
};
// clang-format on

TEST(Real48, DecodesAndEncodesKnownValues) {
  for (const Known& k : kKnown) {
    EXPECT_EQ(real48::Decode(k.bytes), k.value) << k.value;
    EXPECT_EQ(real48::Encode(k.value), k.bytes) << k.value;
  }
}

TEST(Real48, ZeroExponentIsZeroWhateverTheFraction) {
  // The last byte also has its sign bit set, and the result must still compare equal to 0.0.
  EXPECT_EQ(real48::Decode(real48::Bytes{0x00, 0xFF, 0x12, 0x34, 0x56, 0xFF}), 0.0);
}

struct Rounding {
  double in;
  double out;
};

TEST(Real48, EncodesToTheNearestWithTiesToEven) {
  const double ulp = std::ldexp(1.0, -39);  // spacing of Real48 values in [1, 2)
  // clang-format off
  const Rounding cases[] = {
    { 1.0 + ulp / 2,          1.0 },            // tie, even below
    { 1.0 + 3 * ulp / 2,      1.0 + 2 * ulp },  // tie, even above
    { 1.0 + ulp * 0.75,       1.0 + ulp },
    { 1.0 + ulp * 0.25,       1.0 },
    { 2.0 - ulp / 4,          2.0 },            // carries into the next exponent
    { -(1.0 + ulp * 0.75),   -(1.0 + ulp) },
  };
  // clang-format on
  for (const Rounding& c : cases) EXPECT_EQ(real48::Round(c.in), c.out) << c.in;
  // 0.1 lies between 2^-4 and 2^-3, where neighbouring Real48 values are 2^-43 apart, so the
  // tolerance is one full step.
  EXPECT_NEAR(real48::Round(0.1), 0.1, std::ldexp(1.0, -43));
}

TEST(Real48, OutOfRangeValuesSaturateOrVanish) {
  double largest = real48::Decode(real48::Bytes{0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x7F});
  EXPECT_EQ(real48::Round(1e300), largest);
  EXPECT_EQ(real48::Round(-std::numeric_limits<double>::infinity()), -largest);
  EXPECT_EQ(real48::Round(1e-300), 0.0);
  // Real48 has no pattern for NaN, so it becomes six zero bytes, which decode as 0.0.
  EXPECT_EQ(real48::Encode(std::numeric_limits<double>::quiet_NaN()), real48::Bytes{});
}

TEST(Real48, EveryNonZeroPatternRoundTripsExactly) {
  // The fixed seed gives the same patterns on each run, so a failure can be repeated.
  std::mt19937 random(48);
  std::uniform_int_distribution<int> byte(0, 255);
  for (int i = 0; i < 20000; ++i) {
    real48::Bytes b;
    for (uint8_t& x : b) x = static_cast<uint8_t>(byte(random));
    // With a zero exponent byte the fraction would be lost in decoding, and the pattern could not
    // come back.
    if (b[0] == 0) b[0] = 1;
    ASSERT_EQ(real48::Encode(real48::Decode(b)), b);
  }
  for (int e : {1, 255})  // the smallest and largest exponents
    for (uint8_t top : {0x00, 0x7F, 0x80, 0xFF}) {
      real48::Bytes b{static_cast<uint8_t>(e), 0xFF, 0, 0xFF, 0, top};
      EXPECT_EQ(real48::Encode(real48::Decode(b)), b);
    }
}

}  // namespace
