// Number fields of the report's CSV tables.
#include "tools/report/csv_fields.h"

#include <cmath>
#include <cstdio>

#include "data/codepage.h"
#include "data/csv.h"

namespace report {

std::string Num(double v) {
  if (std::fabs(v) < 5e-7) v = 0.0;
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%.6f", v);
  return buffer;
}

std::string Text(std::string_view cp437) { return csv::Field(codepage::Cp437ToUtf8(cp437)); }

}  // namespace report
