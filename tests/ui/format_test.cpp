// Number formats: the worked examples, the limits and values no number should break.
#include "ui/format.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

TEST(Format, Fixed2) {
  struct Case {
    double v;
    const char* text;
  };
  const Case cases[] = {
      {3.456, "   3.46"},      {-0.5, "  -0.50"},      {987.5, " 987.50"},
      {0.0, "   0.00"},      {-0.001, "   0.00"},     {1234.5, "1234.50"},
      {99999.994, "99999.99"}, {12345678.9, "12345678.9"},  // eight whole digits lose the last decimal
      {-12345678.0, "-12345678."},                       // cut to ten characters
      {12.125, "  12.13"},     {12.375, "  12.38"},    {12.625, "  12.63"},  // eighths: ties go away from zero
      {-0.125, "  -0.13"},     {0.005, "   0.01"},
  };
  for (const Case& c : cases) EXPECT_EQ(ui::FormatFixed2(c.v), c.text) << c.v;
}

TEST(Format, Whole) {
  struct Case {
    double v;
    const char* text;
  };
  const Case cases[] = {
      {45.99, "45"}, {-7.8, "-7"}, {0.7, "0"}, {-0.7, "0"}, {0.0, "0"},
      {12345678.0, "12345678"}, {123456789.0, "12345678"},  // at most eight characters
      {-1234567.9, "-1234567"}, {1e300, "10000000"},
  };
  for (const Case& c : cases) EXPECT_EQ(ui::FormatWhole(c.v), c.text) << c.v;
}

TEST(Format, Integer) {
  EXPECT_EQ(ui::FormatInteger(16), "16");
  EXPECT_EQ(ui::FormatInteger(0), "0");
  EXPECT_EQ(ui::FormatInteger(-2147483647 - 1), "-214748364");  // eleven characters, cut to ten
}

TEST(Format, NonFiniteValuesStayWithinTheirLimits) {
  const double odd[] = {std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity(),
                        std::nan("")};
  for (double v : odd) {
    EXPECT_LE(ui::FormatWhole(v).size(), 8u);
    EXPECT_LE(ui::FormatFixed2(v).size(), 10u);
    EXPECT_FALSE(ui::FormatWhole(v).empty());
  }
}

}  // namespace
