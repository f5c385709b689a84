// import-prices: reading every stock of the list, then the quarter axis, the
// checks of what the data file can hold, and the store.
#include "prices/import_prices.h"

#include <algorithm>
#include <cmath>
#include <condition_variable>
#include <filesystem>
#include <map>
#include <mutex>

#include "data/codepage.h"
#include "data/stockstore.h"
#include "data/vocabulary.h"
#include "data/datafile_csv.h"
#include "jobs/jobs.h"
#include "prices/stock_store_fill.h"

namespace prices {

namespace {

// The industry table's code for a code or name in any case, or empty.
std::string IndustryCodeFor(std::string_view text) {
  auto same = [](std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
             return std::toupper(static_cast<unsigned char>(x)) == std::toupper(static_cast<unsigned char>(y));
           });
  };
  for (int i = 1; i <= vocab::kRealIndustries; ++i) {
    const vocab::IndustryEntry& e = vocab::IndustryTable[static_cast<size_t>(i)];
    if (same(text, e.industryCode) || same(text, e.industryName)) return std::string(e.industryCode);
  }
  return {};
}

// The ticker a price file's name stands for: its name without folder and extension, in capitals.
std::string TickerOf(const std::string& file) {
  std::string name = file.substr(file.rfind('/') == std::string::npos ? 0 : file.rfind('/') + 1);
  name = name.substr(0, name.find('.'));
  for (char& c : name) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return name;
}

class StockReader {
 public:
  StockReader(const std::string& listPath, const ImportOptions& options, Report& report)
      : listPath_(listPath), options_(options), report_(report) {}

  // The stock of one list row, or nothing when a problem was reported.
  std::optional<StockHistory> Read(const ListEntry& e) {
    const size_t problemsBefore = report_.problems.size();
    StockHistory h{e, e.file, {}, {}, {}, {}};
    Strings(h);
    std::string text;
    std::vector<std::string> found;
    const std::string path = PathBeside(listPath_, e.file);
    PriceSeries series;
    if (!ReadTextFile(path, text, text)) {
      report_.problems.push_back(listPath_ + ", line " + std::to_string(e.line) + ": the price file " + path + ": " + text);
    } else {
      series = ReadPriceFile(text, FormatOf(e), found);
      for (const std::string& p : found) report_.problems.push_back(path + ", " + p);
    }
    if (report_.problems.size() != problemsBefore) return std::nullopt;
    h.quarters = CompleteQuarters(series);
    if (h.quarters.empty()) {
      report_.problems.push_back(path + ": no complete quarter (a quarter needs rows from its first to its last week)");
      return std::nullopt;
    }
    if (series.skipped > 0)
      report_.notes.push_back(h.symbol + ": " + std::to_string(series.skipped) + " row(s) of " + e.file +
                              " skipped (empty, null or NaN)");
    if (!e.earnings.empty() && !Earnings(h)) return std::nullopt;
    Split(h);
    return h;
  }

 private:
  // The list's dateformat of the stock, else --date-format (empty: found in each file).
  DateFormat FormatOf(const ListEntry& e) const {
    return e.dateFormat.empty() ? options_.format : DateFormat{e.dateFormat};
  }

  void Problem(const ListEntry& e, const std::string& what) {
    report_.problems.push_back(listPath_ + ", line " + std::to_string(e.line) + ": " + what);
  }

  // Symbol, name and industry as the data file holds them.
  void Strings(StockHistory& h) {
    const ListEntry& e = h.entry;
    const std::string symbol = e.symbol.empty() ? TickerOf(e.file) : e.symbol;
    codepage::FromUtf8 sym = codepage::Utf8ToCp437(symbol), name = codepage::Utf8ToCp437(e.name);
    if (!sym.valid || !name.valid) return Problem(e, "the symbol or name is not UTF-8");
    if (sym.text.size() > 3 || sym.replaced > 0)
      Problem(e, "the ticker \"" + symbol + "\" does not fit the data file's 3 characters; give the stock a " +
                     "symbol of 1 to 3 characters in the symbol column");
    if (name.text.size() > 18)
      Problem(e, "the name \"" + e.name + "\" has " + std::to_string(name.text.size()) + " characters; at most 18 fit");
    if (name.replaced > 0)
      report_.warnings.push_back(sym.text + ": " + "the name \"" + e.name + "\" has " +
                                 std::to_string(name.replaced) + " character(s) without a form in the screens' " +
                                 "code page; they show as ?");
    h.industry = IndustryCodeFor(e.industry);
    if (h.industry.empty())
      Problem(e, "the industry \"" + e.industry + "\" is neither a code nor a name of the industry table (such as " +
                     "MED or MEDICAL/DRUGS)");
    h.symbol = sym.text;
    h.name = name.text;
  }

  // P/E ratios from the earnings file: the close over the last four quarters' EPS.
  bool Earnings(StockHistory& h) {
    const std::string path = PathBeside(listPath_, h.entry.earnings);
    std::string text;
    if (!ReadTextFile(path, text, text)) {
      Problem(h.entry, "the earnings file " + path + ": " + text);
      return false;
    }
    std::vector<std::string> found;
    std::vector<EarningsRow> rows = ReadEarningsFile(text, FormatOf(h.entry), found);
    for (const std::string& p : found) report_.problems.push_back(path + ", " + p);
    if (!found.empty()) return false;
    std::map<QuarterKey, double> eps;
    for (const EarningsRow& r : rows) eps[QuarterOf(r.day)] = r.eps;
    for (Quarter& q : h.quarters) {
      double sum = 0;
      bool all = true;
      for (QuarterKey k = q.key - 3; k <= q.key; ++k) {
        auto at = eps.find(k);
        if (at == eps.end()) all = false;
        else sum += at->second;
      }
      q.pe = all && sum > 0 ? q.close / sum : 0;
      q.hasPe = true;
    }
    return true;
  }

  void Split(StockHistory& h) {
    const double n = h.entry.split;
    if (n == 1) return;
    for (Quarter& q : h.quarters) q.high /= n, q.low /= n, q.close /= n;
    report_.notes.push_back(h.symbol + ": prices divided by " + datatool::ShortestNumber(n) + " (the split factor in the list; " +
                            "the P/E is unchanged)");
  }

  const std::string& listPath_;
  const ImportOptions& options_;
  Report& report_;
};

// The bytes of price files being read at once, kept under a limit so that many
// threads on many large files hold no more than a few files' worth of memory: a
// file waits until it fits beside the others, or until nothing else is read.
class ReadingBudget {
 public:
  static constexpr uintmax_t kLimit = uintmax_t{64} << 20;

  uintmax_t Take(const std::string& path) {
    std::error_code failed;
    uintmax_t bytes = std::filesystem::file_size(path, failed);
    if (failed) bytes = 0;  // the read says what is wrong with it
    std::unique_lock<std::mutex> hold(lock_);
    freed_.wait(hold, [&] { return reading_ == 0 || reading_ + bytes <= kLimit; });
    reading_ += bytes;
    return bytes;
  }
  void Give(uintmax_t bytes) {
    {
      std::lock_guard<std::mutex> hold(lock_);
      reading_ -= bytes;
    }
    freed_.notify_all();
  }

 private:
  std::mutex lock_;
  std::condition_variable freed_;
  uintmax_t reading_ = 0;  // bytes of the files being read now
};

// Refuses repeated symbols, naming both rows.
void CheckSymbols(const std::string& listPath, const std::vector<StockHistory>& stocks, Report& report) {
  std::map<std::string, int> seen;
  for (const StockHistory& h : stocks) {
    auto [at, fresh] = seen.emplace(h.symbol, h.entry.line);
    if (!fresh)
      report.problems.push_back(listPath + ", line " + std::to_string(h.entry.line) + ": the symbol " + h.symbol +
                                " is already that of line " + std::to_string(at->second));
  }
}

// The first and last quarter of the axis; every stock must start at the first.
struct Axis {
  QuarterKey first = 0, last = 0;
};

Axis LayAxis(const std::vector<StockHistory>& stocks, const ImportOptions& options, Report& report) {
  Axis axis{stocks.front().quarters.front().key, stocks.front().quarters.back().key};
  QuarterKey latestStart = axis.first;
  for (const StockHistory& h : stocks) {
    axis.first = std::min(axis.first, h.quarters.front().key);
    axis.last = std::max(axis.last, h.quarters.back().key);
    latestStart = std::max(latestStart, h.quarters.front().key);
  }
  axis.first = std::max(axis.first, axis.last - (stock::kQuarters - 1));
  if (latestStart <= axis.first) return axis;
  if (options.common) {
    report.notes.push_back("--common: the quarters start at " + QuarterName(latestStart) + " instead of " +
                           QuarterName(axis.first) + "; " + std::to_string(latestStart - axis.first) +
                           " earlier quarters dropped from the stocks that had them");
    axis.first = latestStart;
    return axis;
  }
  for (const StockHistory& h : stocks)
    if (h.quarters.front().key > axis.first)
      report.problems.push_back(h.symbol + " (" + h.source + "): its first complete quarter is " +
                                QuarterName(h.quarters.front().key) + ", after the first quarter " +
                                QuarterName(axis.first) + " of the other stocks; the data file counts every " +
                                "stock's quarters from the same date, so use --common to start all at " +
                                QuarterName(latestStart));
  return axis;
}

// Keeps a stock's quarters on the axis; refuses a gap and warns of an early end.
void FitToAxis(StockHistory& h, Axis axis, Report& report) {
  std::erase_if(h.quarters, [&](const Quarter& q) { return q.key < axis.first || q.key > axis.last; });
  if (h.quarters.empty()) {
    report.problems.push_back(h.symbol + " (" + h.source + "): no complete quarter from " + QuarterName(axis.first) + " on");
    return;
  }
  for (size_t i = 0; i < h.quarters.size(); ++i)
    if (h.quarters[i].key != h.quarters.front().key + static_cast<QuarterKey>(i)) {
      report.problems.push_back(h.symbol + " (" + h.source + "): the quarter " +
                                QuarterName(h.quarters.front().key + static_cast<QuarterKey>(i)) +
                                " is missing or incomplete, and the data file's quarters have no gaps");
      return;
    }
  if (h.quarters.back().key < axis.last)
    report.warnings.push_back(h.symbol + ": its history ends at " + QuarterName(h.quarters.back().key) + ", before " +
                              QuarterName(axis.last) + "; it keeps " + std::to_string(h.quarters.size()) + " quarters");
}

}  // namespace

std::vector<StockHistory> ReadStocks(const std::string& listPath, const ImportOptions& options, Report& report) {
  std::vector<StockHistory> stocks;
  std::string text;
  if (!ReadTextFile(listPath, text, text)) {
    report.problems.push_back(listPath + ": " + text);
    return stocks;
  }
  std::vector<std::string> found;
  std::vector<ListEntry> entries = ReadList(text, found);
  for (const std::string& p : found) report.problems.push_back(listPath + ", " + p);
  if (entries.empty() && found.empty()) report.problems.push_back(listPath + ": no stocks in the list");
  if (entries.size() > static_cast<size_t>(stock::kMaxStocks)) {
    report.problems.push_back(listPath + ": " + std::to_string(entries.size()) + " stocks; at most 134 fit");
    return stocks;
  }
  // The rows of the list that were refused are told of above; the files of the
  // others are read all the same, so that one run tells of every problem.
  // Each file is read on its own, by any thread, into its own slot; the slots are
  // taken in list order, so the stocks and every message come out in the same
  // order whatever the number of threads.
  std::vector<std::optional<StockHistory>> read(entries.size());
  std::vector<Report> said(entries.size());
  ReadingBudget budget;
  jobs::ForEach(entries.size(), jobs::ThreadCount(options.jobs), [&](size_t i, int) {
    const uintmax_t bytes = budget.Take(PathBeside(listPath, entries[i].file));
    StockReader reader(listPath, options, said[i]);
    try {
      read[i] = reader.Read(entries[i]);
    } catch (...) {
      budget.Give(bytes);
      throw;
    }
    budget.Give(bytes);
  });
  for (size_t i = 0; i < entries.size(); ++i) {
    auto append = [](std::vector<std::string>& to, std::vector<std::string>& from) {
      to.insert(to.end(), std::make_move_iterator(from.begin()), std::make_move_iterator(from.end()));
    };
    append(report.problems, said[i].problems);
    append(report.warnings, said[i].warnings);
    append(report.notes, said[i].notes);
    if (read[i]) stocks.push_back(std::move(*read[i]));
  }
  CheckSymbols(listPath, stocks, report);
  return stocks;
}

bool ImportPrices(const std::string& listPath, const ImportOptions& options, Report& report) {
  std::vector<StockHistory> stocks = ReadStocks(listPath, options, report);
  // Every later check runs on the stocks that were read, refused ones or not, so
  // that one run tells of every problem; the store is filled only when there is none.
  if (stocks.empty()) {
    report.warnings.clear();
    return false;
  }
  const Axis axis = LayAxis(stocks, options, report);
  for (StockHistory& h : stocks) FitToAxis(h, axis, report);
  CheckPrices(stocks, report);
  if (!report.problems.empty()) {
    report.warnings.clear();  // a refused import warns of nothing: its problems are what to mend
    return false;
  }
  FillStore(stocks, QuarterYears(axis.first), report);
  return true;
}

}  // namespace prices
