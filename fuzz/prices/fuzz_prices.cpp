// Fuzz target for the files import-prices reads. The first line of the input is
// a date format (empty for the default), the rest is read as a price file, an
// earnings file and a list. Whatever they hold: an accepted price file gives rows
// in strictly rising date order with low <= close <= high and quarters in rising
// order with the same; list rows have a file and a split factor above 0; a name
// in UTF-8 reaches the code page and back unchanged.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "common/require.h"
#include "data/codepage.h"
#include "prices/price_file.h"
#include "prices/stock_list.h"

using fuzzdata::Require;

namespace {

void CheckPrices(std::string_view text, const prices::DateFormat& format) {
  std::vector<std::string> problems;
  const prices::PriceSeries series = prices::ReadPriceFile(text, format, problems);
  Require(series.skipped >= 0);
  if (!problems.empty()) return;
  Require(!series.rows.empty());
  for (size_t i = 0; i < series.rows.size(); ++i) {
    const prices::PriceRow& r = series.rows[i];
    Require(r.low <= r.close && r.close <= r.high && r.low >= 0);
    if (i > 0) Require(series.rows[i - 1].day < r.day);
  }
  const std::vector<prices::Quarter> quarters = prices::CompleteQuarters(series);
  for (size_t i = 0; i < quarters.size(); ++i) {
    const prices::Quarter& q = quarters[i];
    Require(q.low <= q.close && q.close <= q.high);
    if (i > 0) Require(quarters[i - 1].key < q.key);
  }
}

void CheckEarnings(std::string_view text, const prices::DateFormat& format) {
  std::vector<std::string> problems;
  const std::vector<prices::EarningsRow> rows = prices::ReadEarningsFile(text, format, problems);
  if (!problems.empty()) return;
  for (size_t i = 1; i < rows.size(); ++i) Require(rows[i - 1].day < rows[i].day);
}

void CheckList(std::string_view text) {
  std::vector<std::string> problems;
  for (const prices::ListEntry& e : prices::ReadList(text, problems)) Require(!e.file.empty() && e.split > 0);
}

void CheckCodePage(std::string_view text) {
  const codepage::FromUtf8 once = codepage::Utf8ToCp437(text);
  if (!once.valid) return;
  const codepage::FromUtf8 again = codepage::Utf8ToCp437(codepage::Cp437ToUtf8(once.text));
  Require(again.valid && again.replaced == 0 && again.text == once.text);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  const size_t newline = input.find('\n');
  const std::string_view first = newline == std::string_view::npos ? input : input.substr(0, newline);
  const std::string_view rest = newline == std::string_view::npos ? std::string_view() : input.substr(newline + 1);
  std::string error;
  prices::DateFormat format;
  if (!first.empty()) {
    std::optional<prices::DateFormat> parsed = prices::ParseDateFormat(first, error);
    if (!parsed) return 0;
    format = *parsed;
  }
  CheckPrices(rest, format);
  CheckEarnings(rest, format);
  CheckList(rest);
  CheckCodePage(rest);
  return 0;
}
