// CSV import: every row checked, every problem reported with its line and field,
// and the store replaced only when the whole file is valid.
#include <charconv>
#include <cmath>
#include <map>
#include <optional>

#include "data/codepage.h"
#include "data/csv.h"
#include "data/real48.h"
#include "data/stockstore.h"
#include "data/vocabulary.h"
#include "data/datafile_csv.h"

namespace datatool {

namespace {

// Turns CSV text into a replacement for the stock store in two stages. ImportCsv feeds each data
// record to one Importer, whose Row checks the fields and gathers quarters per stock in memory,
// adding to the shared problem list instead of stopping, so one run reports the faults of many
// rows. After the last record QuarterCountOf looks for gaps, which can't be judged earlier because
// rows may come in mixed order. Commit touches the store only when the problem list is still
// empty, and relies on the earlier checks for its ranges and for axisStart being set.
constexpr double kTopPrice = 255.875;
constexpr double kAxisTolerance = 0.001;  // years
constexpr std::string_view kStringFields[] = {"symbol", "name", "industry"};

// The quarters array has one spare element so that quarter numbers 1..40 index it directly;
// element 0 stays unused.
struct ImportedQuarter {
  bool present = false;
  double high = 0, low = 0, close = 0;
  int pe = 0;
};

struct ImportedStock {
  std::string symbol, name, industry;
  int firstLine = 0;
  std::array<ImportedQuarter, stock::kQuarters + 1> quarters{};
};

// Accepts a number only when it fills the whole field apart from surrounding spaces, so "12x" and
// an empty field give nothing. The spaces and a leading plus are stepped over by hand because
// from_chars accepts neither.
std::optional<double> Number(const std::string& text) {
  const char* begin = text.data();
  const char* end = begin + text.size();
  while (begin < end && *begin == ' ') ++begin;
  while (end > begin && end[-1] == ' ') --end;
  if (begin < end && *begin == '+') ++begin;
  double value = 0;
  auto [ptr, ec] = std::from_chars(begin, end, value);
  // from_chars also reads "inf" and "nan", hence the separate test for a finite value.
  if (ec != std::errc() || ptr != end || begin == end || !std::isfinite(value)) return std::nullopt;
  return value;
}

// True when the data file's 6-byte real holds `value` without saturating or
// vanishing (about 2.9e-39 to 1.7e38 either side of zero, and zero itself).
bool FitsReal48(double value) {
  // Encoding infinity saturates, so decoding the result yields the largest Real48 without spelling
  // out its digits.
  static const double largest = real48::Decode(real48::Encode(HUGE_VAL));
  if (value == 0) return true;
  return std::fabs(value) <= largest && real48::Round(value) != 0;
}

class Importer {
 public:
  // A row's faults go into result.problems, and a single entry there is enough to keep Commit from
  // running; warnings don't block it.
  ImportResult result;
  std::vector<ImportedStock> stocks;
  // Maps a symbol, already in the code page, to its index in stocks. Indexes stay right when the
  // vector grows, where pointers would not.
  std::map<std::string, size_t> bySymbol;
  // Set by the first row with a valid quarter and year, and never moved afterwards; axisLine names
  // that row in later messages.
  std::optional<double> axisStart;  // date of quarter 1
  int axisLine = 0;

  void Problem(int line, std::string_view field, const std::string& what) {
    result.problems.push_back("line " + std::to_string(line) + ", field " + std::string(field) + ": " + what);
  }

  std::optional<double> Year(int line, const std::string& text) {
    const std::optional<double> v = Number(text);
    // Problem returns nothing, so the comma expression reports first and then yields the empty
    // optional.
    if (!v) return Problem(line, "year_fraction", "\"" + text + "\" is not a number"), std::nullopt;
    if (!FitsReal48(*v))
      return Problem(line, "year_fraction", "\"" + text + "\" is outside the range of the file's dates"), std::nullopt;
    return v;
  }

  // Rounds to the nearest eighth before the range check, so the limit applies to what would be
  // stored: 255.9 becomes 255.875 and passes, while 255.95 becomes 256 and is refused.
  std::optional<double> Price(int line, std::string_view field, const std::string& text) {
    std::optional<double> v = Number(text);
    if (!v) return Problem(line, field, "\"" + text + "\" is not a number"), std::nullopt;
    double rounded = std::floor(*v * 8 + 0.5) / 8;
    if (rounded < 0 || rounded > kTopPrice)
      return Problem(line, field, text + " is outside 0..255 7/8"), std::nullopt;
    return rounded;
  }

  // Finds the row's stock or creates it from its first row; later rows must repeat the same name
  // and industry. The pointer returned is into the stocks vector, so it holds only until the next
  // stock is added. A refused stock is not remembered, and its next row goes through the same
  // checks again.
  ImportedStock* StockOf(int line, const std::vector<std::string>& f) {
    auto found = bySymbol.find(f[0]);
    if (found != bySymbol.end()) {
      ImportedStock& s = stocks[found->second];
      if (f[1] != s.name) Problem(line, "name", "\"" + f[1] + "\" differs from \"" + s.name + "\" on line " + std::to_string(s.firstLine));
      if (f[2] != s.industry) Problem(line, "industry", "\"" + f[2] + "\" differs from \"" + s.industry + "\" on line " + std::to_string(s.firstLine));
      return &s;
    }
    // The checks run on after a failure, so one row can report several faults at once. Lengths are
    // counted in code page bytes, one per stored character, since Row converts the text first.
    bool ok = true;
    if (f[0].empty() || f[0].size() > 3) ok = false, Problem(line, "symbol", "\"" + f[0] + "\" must have 1 to 3 characters");
    if (f[1].size() > 18) ok = false, Problem(line, "name", "\"" + f[1] + "\" is longer than 18 characters");
    if (f[2].size() > 3) ok = false, Problem(line, "industry", "\"" + f[2] + "\" is longer than 3 characters");
    if (stocks.size() == static_cast<size_t>(stock::kMaxStocks)) {
      Problem(line, "symbol", "\"" + f[0] + "\" would be stock 135; at most 134 stocks fit");
      ok = false;
    }
    if (!ok) return nullptr;
    // An unknown industry code is only a warning, so the stock is still imported with it.
    if (f[2].size() == 3 && vocab::IndustryNameOf(f[2]) == "   ")
      result.warnings.push_back("line " + std::to_string(line) + ", field industry: \"" + f[2] +
                                "\" is not in the industry table; the screens show it as blanks");
    // The index must be taken before push_back, while size() is still the position the new stock
    // will get.
    bySymbol[f[0]] = stocks.size();
    stocks.push_back(ImportedStock{f[0], f[1], f[2], line, {}});
    return &stocks.back();
  }

  // The UTF-8 text of a field in the data file's code page.
  std::string InCodePage(int line, std::string_view field, const std::string& text) {
    codepage::FromUtf8 converted = codepage::Utf8ToCp437(text);
    // The converted text is returned even after a problem, so that the remaining checks of the row
    // can run.
    if (!converted.valid) Problem(line, field, "\"" + text + "\" is not UTF-8");
    else if (converted.replaced > 0)
      result.warnings.push_back("line " + std::to_string(line) + ", field " + std::string(field) + ": \"" + text +
                                "\" has characters without a form in the screens' code page; they show as ?");
    return converted.text;
  }

  void Row(int line, std::vector<std::string> f) {
    if (f.size() != 9) {
      Problem(line, "count", std::to_string(f.size()) + " fields, expected 9 (" + std::string(kCsvHeader) + ")");
      return;
    }
    // Conversion comes before StockOf because symbols are looked up, and names compared, in the
    // form the store will hold.
    for (size_t i = 0; i < 3; ++i) f[i] = InCodePage(line, kStringFields[i], f[i]);
    ImportedStock* s = StockOf(line, f);
    std::optional<double> index = Number(f[3]);
    // Stays 0 when the index is invalid; real quarters start at 1, so 0 safely marks a row without
    // a slot.
    int q = 0;
    if (!index || *index != std::floor(*index) || *index < 1 || *index > stock::kQuarters)
      Problem(line, "quarter_index", "\"" + f[3] + "\" is not a quarter 1..40");
    else
      q = static_cast<int>(*index);
    const std::optional<double> year = Year(line, f[4]);
    std::optional<double> high = Price(line, "high", f[5]), low = Price(line, "low", f[6]), close = Price(line, "close", f[7]);
    std::optional<double> pe = Number(f[8]);
    int peValue = 0;
    // Range and value both use the rounded ratio: 12.5 becomes 13, 255.4 becomes 255, and 255.5
    // becomes 256 and is refused.
    if (!pe || std::floor(*pe + 0.5) < 0 || std::floor(*pe + 0.5) > 255)
      Problem(line, "pe", "\"" + f[8] + "\" is not a P/E ratio 0..255");
    else
      peValue = static_cast<int>(std::floor(*pe + 0.5));
    // Compares the rounded prices: a high of 10.05 and a low of 10.06 both become 10 and raise no
    // problem.
    if (high && low && *high < *low) Problem(line, "high", f[5] + " is below the low " + f[6]);
    // Runs even when the stock was refused, since the date axis is shared by the whole file.
    if (q != 0 && year) CheckAxis(line, q, *year);
    if (s == nullptr || q == 0) return;
    ImportedQuarter& slot = s->quarters[static_cast<size_t>(q)];
    if (slot.present) return Problem(line, "quarter_index", "quarter " + f[3] + " of " + s->symbol + " appears twice");
    // A bad price is stored as 0 but the slot still counts as present, so that QuarterCountOf
    // doesn't report a gap as well. The zero can't reach the store, because the problem already
    // blocks Commit.
    slot = {true, high.value_or(0), low.value_or(0), close.value_or(0), peValue};
  }

  // Reduces each date to the date of quarter 1 it implies: 1985.5 for quarter 3 gives 1985.0. Each
  // row is compared with the first row's start, not with its neighbour's, so small deviations
  // can't add up along the axis.
  void CheckAxis(int line, int q, double year) {
    double start = year - (q - 1) * 0.25;
    if (!axisStart) {
      axisStart = start;
      axisLine = line;
    } else if (std::fabs(start - *axisStart) > kAxisTolerance) {
      Problem(line, "year_fraction", ShortestNumber(year) + " for quarter " + std::to_string(q) +
                                         " is not on the axis of line " + std::to_string(axisLine) + " (expected " +
                                         ShortestNumber(*axisStart + (q - 1) * 0.25) + ", quarters 0.25 years apart)");
    }
  }

  // Each stock's quarters must run 1..n without a gap.
  int QuarterCountOf(const ImportedStock& s) {
    // The highest quarter present is the count. With quarters 1, 2 and 4 it is 4, and the second
    // loop reports quarter 3; only the first gap of a stock is named.
    int n = 0;
    for (int q = 1; q <= stock::kQuarters; ++q)
      if (s.quarters[static_cast<size_t>(q)].present) n = q;
    for (int q = 1; q <= n; ++q)
      if (!s.quarters[static_cast<size_t>(q)].present) {
        Problem(s.firstLine, "quarter_index", "stock " + s.symbol + " has no quarter " + std::to_string(q) +
                                                   " but has quarter " + std::to_string(n));
        break;
      }
    return n;
  }

  // Must run only without problems and with at least one stock: it clears the store before writing
  // and dereferences axisStart. The counts are in the order of stocks.
  void Commit(const std::vector<int>& counts) {
    stock::ClearStockStore();
    // Splits a price into whole dollars and eighths: 37.625 gives 37 and 5. The cast loses nothing
    // because Price already rounded to eighths, which a double holds exactly.
    auto put = [](double price, uint8_t& dollars, uint8_t& eighths) {
      double whole = std::floor(price);
      dollars = static_cast<uint8_t>(whole);
      eighths = static_cast<uint8_t>((price - whole) * 8);
    };
    stock::StockStore& st = stock::stockStore;
    int longest = 1;
    for (size_t i = 0; i < stocks.size(); ++i) {
      // Store rows are numbered from 1, while the vector starts at 0.
      int s = static_cast<int>(i) + 1;
      const ImportedStock& in = stocks[i];
      st.stockSymbol[s].Assign(in.symbol);
      st.stockName[s].Assign(in.name);
      st.industryCode[s].Assign(in.industry);
      stock::quarterCount[s] = static_cast<int16_t>(counts[i]);
      longest = std::max(longest, counts[i]);
      for (int q = 1; q <= counts[i]; ++q) {
        const ImportedQuarter& v = in.quarters[static_cast<size_t>(q)];
        put(v.high, st.highDollars[s][q], st.highEighths[s][q]);
        put(v.low, st.lowDollars[s][q], st.lowEighths[s][q]);
        put(v.close, st.priceDollars[s][q], st.priceEighths[s][q]);
        st.peRatio[s][q] = static_cast<uint8_t>(v.pe);
      }
    }
    stock::stockCount = static_cast<int16_t>(stocks.size());
    // Rounding to Real48 gives memory the same dates that a saved and reloaded data file would
    // give.
    stock::firstQuarterDate = real48::Round(*axisStart);
    // The stock with the most quarters sets the end: a start of 1985.0 and 40 quarters give
    // 1994.75.
    stock::lastQuarterDate = real48::Round(*axisStart + (longest - 1) * 0.25);
  }
};

}  // namespace

ImportResult ImportCsv(std::string_view text) {
  Importer im;
  for (const csv::Record& record : csv::ReadRecords(text)) {
    if (record.text.find_first_not_of(" \t") == std::string_view::npos) continue;
    if (record.line == 1 && record.text == kCsvHeader) continue;
    if (!record.error.empty()) {
      im.Problem(record.line, "count", record.error);
      continue;
    }
    im.Row(record.line, record.fields);
  }
  // Added only when nothing else was reported. It also keeps an input without rows from reaching
  // Commit, which would clear the store.
  if (im.stocks.empty() && im.result.problems.empty()) im.result.problems.push_back("line 1, field symbol: no stock rows");
  std::vector<int> counts;
  // This has to come before the test for problems, because QuarterCountOf can still add some.
  for (const ImportedStock& s : im.stocks) counts.push_back(im.QuarterCountOf(s));
  if (im.result.problems.empty()) {
    im.Commit(counts);
    im.result.stocks = static_cast<int>(im.stocks.size());
  }
  return im.result;
}

}  // namespace datatool
