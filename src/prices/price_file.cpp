// Reading price and earnings files row by row, and folding rows into quarters.
#include "prices/price_file.h"

#include <algorithm>

#include "prices/table_text.h"

namespace prices {

namespace {

constexpr int kCompleteWithin = 7;   // days between a quarter's edge and its first or last row
constexpr int kMonthlySpacing = 25;  // days between rows from which a file counts as monthly
constexpr size_t kShortestRow = 11;  // bytes of the shortest row with a price: "20240102,1\n"

bool IsBlankRecord(const csv::Record& r) {
  return std::all_of(r.fields.begin(), r.fields.end(),
                     [](const std::string& f) { return f.find_first_not_of(" \t") == std::string::npos; });
}

struct PriceColumns {
  int date = -1, high = -1, low = -1, close = -1, pe = -1;
};

std::optional<PriceColumns> FindColumns(const Table& table, Problems& problems, int headerLine) {
  PriceColumns c;
  c.date = ColumnOf(table, {"date", "time", "datetime"});
  c.close = ColumnOf(table, {"close", "adj close", "adj_close", "adjclose", "price", "last"});
  c.high = ColumnOf(table, {"high"});
  c.low = ColumnOf(table, {"low"});
  c.pe = ColumnOf(table, {"pe", "p/e", "pe ratio"});
  if (c.date < 0) problems.Add(headerLine, "no Date column in the header");
  if (c.close < 0) problems.Add(headerLine, "no Close column in the header");
  if ((c.high < 0) != (c.low < 0)) problems.Add(headerLine, "a High column needs a Low column and a Low column a High");
  if (problems.Any()) return std::nullopt;
  return c;
}

// Sorts rows by date and refuses a date given twice. Files come oldest first or
// newest first, and those are put in order in place, without a copy of the rows.
template <typename Row>
void SortByDate(std::vector<Row>& rows, std::vector<int>& lines, Problems& problems) {
  auto earlier = [](const Row& a, const Row& b) { return a.day < b.day; };
  if (std::is_sorted(rows.begin(), rows.end(), [](const Row& a, const Row& b) { return a.day > b.day; }) &&
      std::adjacent_find(rows.begin(), rows.end(), [](const Row& a, const Row& b) { return a.day == b.day; }) ==
          rows.end()) {
    std::reverse(rows.begin(), rows.end());
    std::reverse(lines.begin(), lines.end());
  }
  if (std::is_sorted(rows.begin(), rows.end(), earlier)) {
    for (size_t i = 1; i < rows.size(); ++i)
      if (rows[i].day == rows[i - 1].day) problems.Add(lines[i], "the date of line " + std::to_string(lines[i - 1]) + " again");
    return;
  }
  std::vector<size_t> order(rows.size());
  for (size_t i = 0; i < order.size(); ++i) order[i] = i;
  std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) { return rows[a].day < rows[b].day; });
  std::vector<Row> sorted;
  std::vector<int> sortedLines;
  for (size_t i : order) {
    if (!sorted.empty() && sorted.back().day == rows[i].day)
      problems.Add(lines[i], "the date of line " + std::to_string(sortedLines.back()) + " again");
    sorted.push_back(rows[i]);
    sortedLines.push_back(lines[i]);
  }
  rows = std::move(sorted);
  lines = std::move(sortedLines);
}

// The dates of one file: in its given format, or each by its own shape (ISO,
// YYYYMMDD, DD.MM.YYYY), and its slash dates all day first or all month first,
// as a day above 12 in one of them shows.
class DateReader {
 public:
  explicit DateReader(const DateFormat& format) : format_(format) {}

  // The day of a row's date field (a slash date read day first while the file is
  // undecided), or nothing.
  std::optional<int32_t> Read(std::string_view text) {
    if (!format_.pattern.empty()) return ParseDate(text, format_);
    last_ = GuessDate(text);
    if (!last_.Any()) return std::nullopt;
    return last_.day ? last_.day : last_.monthFirst;
  }

  // The last date read is that of the kept row `index`.
  void Kept(size_t index, int line) {
    if (format_.pattern.empty() && last_.slash) slashes_.push_back({index, last_.day, last_.monthFirst, line});
  }

  // Gives the kept slash dates the reading the whole file allows, or reports why
  // none or both fit.
  template <typename Row>
  void Settle(std::vector<Row>& rows, Problems& problems, int headerLine) const {
    if (slashes_.empty()) return;
    const Slash* dayFirstOnly = nullptr;
    const Slash* monthFirstOnly = nullptr;
    for (const Slash& s : slashes_) {
      if (!s.monthFirst && !dayFirstOnly) dayFirstOnly = &s;
      if (!s.dayFirst && !monthFirstOnly) monthFirstOnly = &s;
    }
    if (dayFirstOnly && monthFirstOnly)
      return problems.Add(monthFirstOnly->line, "a date month first (MM/DD/YYYY), but line " +
                                                    std::to_string(dayFirstOnly->line) +
                                                    " is day first (DD/MM/YYYY); one file takes one format");
    if (!dayFirstOnly && !monthFirstOnly)
      return problems.Add(headerLine, "the dates read as DD/MM/YYYY and as MM/DD/YYYY alike (no day above 12); give "
                                      "the file's format in the list's dateformat column or with --date-format");
    if (!monthFirstOnly) return;  // day first: as read
    for (const Slash& s : slashes_) rows[s.index].day = *s.monthFirst;
  }

  std::string Expected() const {
    if (!format_.pattern.empty()) return " in the format " + format_.pattern;
    return " in any of the formats tried (" + std::string(kGuessedFormats) +
           "); another needs the list's dateformat column or --date-format";
  }

 private:
  struct Slash {
    size_t index;                       // in the kept rows
    std::optional<int32_t> dayFirst, monthFirst;
    int line;
  };
  const DateFormat& format_;
  GuessedDate last_;
  std::vector<Slash> slashes_;
};

class PriceReader {
 public:
  PriceReader(const Table& table, const PriceColumns& columns, const DateFormat& format, Problems& problems)
      : table_(table), c_(columns), dates_(format), problems_(problems) {}

  // Adds the row of `r` to `series`, skips it, or reports its problem.
  void Row(const csv::Record& r, PriceSeries& series) {
    if (!r.error.empty()) return problems_.Add(r.line, r.error);
    if (IsBlankRecord(r)) return void(++series.skipped);
    if (const std::string extra = ExtraFields(r, table_); !extra.empty()) return problems_.Add(r.line, extra);
    std::optional<int32_t> day = dates_.Read(FieldAt(r, c_.date));
    if (!day)
      return problems_.Add(r.line, "\"" + std::string(FieldAt(r, c_.date)) + "\" is not a date" + dates_.Expected());
    const bool missing = IsMissing(FieldAt(r, c_.close)) || (c_.high >= 0 && IsMissing(FieldAt(r, c_.high))) ||
                         (c_.low >= 0 && IsMissing(FieldAt(r, c_.low)));
    if (missing) return void(++series.skipped);
    PriceRow row;
    row.day = *day;
    row.line = r.line;
    std::optional<double> close = Price(r, c_.close), high = c_.high >= 0 ? Price(r, c_.high) : close,
                          low = c_.low >= 0 ? Price(r, c_.low) : close;
    if (!close || !high || !low) return;
    if (*high < *low) return problems_.Add(r.line, "the high " + Text(r, c_.high) + " is below the low " + Text(r, c_.low));
    row.close = *close;
    row.high = std::max(*high, *close);
    row.low = std::min(*low, *close);
    if (c_.pe >= 0 && !IsMissing(FieldAt(r, c_.pe))) {
      std::optional<double> pe = NumberOf(FieldAt(r, c_.pe), table_.separator);
      if (!pe) return problems_.Add(r.line, "the PE \"" + Text(r, c_.pe) + "\" is not a number");
      row.pe = *pe;
      row.hasPe = true;
    }
    dates_.Kept(series.rows.size(), r.line);
    series.rows.push_back(row);
  }

  // After the last row: the file's slash dates as the file reads them.
  void SettleDates(PriceSeries& series, int headerLine) { dates_.Settle(series.rows, problems_, headerLine); }

 private:
  std::string Text(const csv::Record& r, int column) const { return std::string(FieldAt(r, column)); }

  std::optional<double> Price(const csv::Record& r, int column) {
    std::optional<double> v = NumberOf(FieldAt(r, column), table_.separator);
    if (!v || *v < 0) {
      problems_.Add(r.line, "\"" + Text(r, column) + "\" in column " + table_.names[static_cast<size_t>(column)] +
                                " is not a price");
      return std::nullopt;
    }
    return v;
  }

  const Table& table_;
  PriceColumns c_;
  DateReader dates_;
  Problems& problems_;
};

bool IsMonthly(const std::vector<PriceRow>& rows) {
  if (rows.size() < 2) return false;
  std::vector<int32_t> gaps;
  for (size_t i = 1; i < rows.size(); ++i) gaps.push_back(rows[i].day - rows[i - 1].day);
  std::nth_element(gaps.begin(), gaps.begin() + static_cast<long>(gaps.size() / 2), gaps.end());
  return gaps[gaps.size() / 2] >= kMonthlySpacing;
}

bool Complete(const std::vector<PriceRow>& rows, size_t first, size_t last, bool monthly) {
  const QuarterKey key = QuarterOf(rows[first].day);
  if (rows[first].day - FirstDayOf(key) <= kCompleteWithin && LastDayOf(key) - rows[last].day <= kCompleteWithin)
    return true;
  if (!monthly) return false;
  bool month[3] = {false, false, false};
  for (size_t i = first; i <= last; ++i) month[(DateOf(rows[i].day).month - 1) % 3] = true;
  return month[0] && month[1] && month[2];
}

}  // namespace

PriceSeries ReadPriceFile(std::string_view text, const DateFormat& format, std::vector<std::string>& problems) {
  PriceSeries series;
  std::optional<Table> table = ReadTable(text, problems);
  if (!table) return series;
  Problems found(problems);
  std::optional<PriceColumns> columns = FindColumns(*table, found, table->headerLine);
  if (!columns) return series;
  series.closesOnly = columns->high < 0;
  // Room for as many rows as the text could hold in the usual date forms, so that
  // a large file's rows are not copied as they grow; room that no row reaches is
  // never touched, so it costs no memory.
  series.rows.reserve(text.size() / kShortestRow);
  PriceReader reader(*table, *columns, format, found);
  csv::Record r;
  while (table->rows.Next(r)) reader.Row(r, series);
  reader.SettleDates(series, table->headerLine);
  std::vector<int> lines;
  for (const PriceRow& row : series.rows) lines.push_back(row.line);
  SortByDate(series.rows, lines, found);
  if (series.rows.empty() && !found.Any()) found.Add(table->headerLine, "no prices after the header");
  return series;
}

std::vector<EarningsRow> ReadEarningsFile(std::string_view text, const DateFormat& format,
                                          std::vector<std::string>& problems) {
  std::vector<EarningsRow> rows;
  std::vector<int> lines;
  std::optional<Table> table = ReadTable(text, problems);
  if (!table) return rows;
  Problems found(problems);
  const int date = ColumnOf(*table, {"date"}), eps = ColumnOf(*table, {"eps", "earnings"});
  DateReader dates(format);
  if (date < 0 || eps < 0) {
    found.Add(table->headerLine, "an earnings file needs the columns Date and EPS");
    return rows;
  }
  csv::Record r;
  while (table->rows.Next(r)) {
    if (!r.error.empty()) {
      found.Add(r.line, r.error);
      continue;
    }
    if (IsBlankRecord(r) || IsMissing(FieldAt(r, eps))) continue;
    if (const std::string extra = ExtraFields(r, *table); !extra.empty()) {
      found.Add(r.line, extra);
      continue;
    }
    std::optional<int32_t> day = dates.Read(FieldAt(r, date));
    std::optional<double> value = NumberOf(FieldAt(r, eps), table->separator);
    if (!day) {
      found.Add(r.line, "\"" + std::string(FieldAt(r, date)) + "\" is not a date" + dates.Expected());
    } else if (!value) {
      found.Add(r.line, "the EPS \"" + std::string(FieldAt(r, eps)) + "\" is not a number");
    } else {
      dates.Kept(rows.size(), r.line);
      rows.push_back({*day, *value}), lines.push_back(r.line);
    }
  }
  dates.Settle(rows, found, table->headerLine);
  SortByDate(rows, lines, found);
  return rows;
}

std::vector<Quarter> CompleteQuarters(const PriceSeries& series) {
  std::vector<Quarter> quarters;
  const std::vector<PriceRow>& rows = series.rows;
  const bool monthly = IsMonthly(rows);
  for (size_t first = 0; first < rows.size();) {
    const QuarterKey key = QuarterOf(rows[first].day);
    size_t last = first;
    while (last + 1 < rows.size() && QuarterOf(rows[last + 1].day) == key) ++last;
    if (Complete(rows, first, last, monthly)) {
      Quarter q{key, rows[first].high, rows[first].low, rows[last].close, 0, false};
      for (size_t i = first; i <= last; ++i) {
        q.high = std::max(q.high, rows[i].high);
        q.low = std::min(q.low, rows[i].low);
        if (rows[i].hasPe) q.pe = rows[i].pe, q.hasPe = true;
      }
      quarters.push_back(q);
    }
    first = last + 1;
  }
  return quarters;
}

}  // namespace prices
