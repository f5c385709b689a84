// Parsing of veltrand-report's command line.
#include "tools/report/options.h"

#include "cli/cli.h"
#include "engine/backtest.h"

namespace report {

// Turns the argument list into an Options value, or into nothing with the reason in `error`.
// cli::ParseArguments first splits the words by kOptionTable; one loop then converts each value
// through a small parser that returns nothing for bad text. Mode and table flags pass through
// ChooseOnce, which catches a clash inside the loop, while rules between different options wait
// until the loop is over, because flags may come in either order. MethodName goes the other way,
// from number to name, for the tables that are written.
const char* const kUsage =
    "Usage: veltrand-report [--data FILE] [--method LN|LS|AV|SP] [--window 1..16] [--criteria FILE.CRI]\n"
    "  or:  veltrand-report [OPTION]... --screen | --slots | --tag buy|sell|criteria\n"
    "  or:  veltrand-report --backtest [OPTION]... [--by-stock | --detail] [--png FILE.png] [--jobs N]\n"
    "\n"
    "Prints the forecasting engine's results for every stock of a data file as CSV\n"
    "(VELTRAND.DAT in the current directory unless --data names another): the full\n"
    "evaluation, the quick screening (--screen), the sixteen projections (--slots),\n"
    "the stocks a tag would take (--tag), or a walk-forward backtest of the methods\n"
    "and windows (--backtest). Method LN and window 12 unless chosen. --screen and\n"
    "--tag criteria name in rejectedBy the first criterion that rejected each stock.\n"
    "\n"
    "--backtest forecasts every as-of quarter t (17 to the fourth before the last)\n"
    "from the history up to t and scores the projection for t+4. Beside LN, LS, AV\n"
    "and SP stands NAIVE: the highest high and lowest low of quarters t-3..t, with\n"
    "no window and no signals. Its summary has a row per method and window, then\n"
    "NAIVE's, with the columns (percent but the counts):\n"
    "  method, window, forecasts\n"
    "  mapeHigh, mapeLow          mean absolute error, percent of the real price\n"
    "  biasHigh, biasLow          mean error with its sign\n"
    "  rangeErrorHigh/Low         mean absolute error, percent of the quarter's range\n"
    "  fbBuys, fbBuyTargetHit, fbBuyGross, fbBuyNet, fbBuyHold, fbSells,\n"
    "  fbSellRight, fbSellAvoided the fixed-bracket signals and what they earned\n"
    "  frBuys ... frSellAvoided   the same for the fixed-return strategy\n"
    "  mapeHighVsNaive, mapeLowVsNaive  the MAPE over NAIVE's: below 1 beats it\n"
    "--by-stock: the same per stock, and best (1: the stock's best fit).\n"
    "--detail: a row per forecast (stock, symbol, method, window, t, PH, PL, H, L,\n"
    "eH, eL, rH, rL, fbSignal, fbSell, fbGross, frSignal, frSell, frGross, hold).\n"
    "--png: the summary as a picture (not with --by-stock).\n"
    "The backtest runs on one thread per core (--jobs N: on N); its tables are the\n"
    "same either way.\n"
    "\n"
    "Exit code 0 on success, 1 when the work fails (a bad or missing file included),\n"
    "2 after a wrong command line.\n";

namespace {

// clang-format off
struct Named { const char* name; int16_t value; };
// Read in both directions, by MethodOf and MethodName, so names and numbers cannot drift apart.
// NAIVE is absent, and so --method refuses it.
constexpr Named kMethods[] = { {"LN", 1}, {"LS", 2}, {"AV", 3}, {"SP", 4} };
// clang-format on

std::optional<int16_t> MethodOf(const std::string& text) {
  // Upper-cased by ASCII arithmetic, whatever the locale: 'l' (108) becomes 'L' (76), so "ls"
  // finds LS. Other bytes stay as they are.
  std::string upper;
  for (char c : text) upper += static_cast<char>(c >= 'a' && c <= 'z' ? c - 32 : c);
  for (const Named& m : kMethods)
    if (upper == m.name) return m.value;
  return std::nullopt;
}

// A count of threads, 1..1024.
std::optional<int> JobsOf(const std::string& text) {
  // These checks must precede std::stoi, which throws on text without a number or too large for an
  // int. Four digits give at most 9999. A sign or a space is refused; "0008" passes as 8.
  if (text.empty() || text.size() > 4 || text.find_first_not_of("0123456789") != std::string::npos) return std::nullopt;
  const int jobs = std::stoi(text);
  // 0 is refused here because Options::jobs uses it for one thread per core, the value when --jobs
  // is absent.
  if (jobs < 1 || jobs > 1024) return std::nullopt;
  return jobs;
}

// Same scheme as JobsOf with two digits: "07" gives 7, "17" fails the range and "012" fails on
// length.
std::optional<int16_t> WindowOf(const std::string& text) {
  if (text.empty() || text.size() > 2 || text.find_first_not_of("0123456789") != std::string::npos) return std::nullopt;
  int w = std::stoi(text);
  if (w < 1 || w > 16) return std::nullopt;
  return static_cast<int16_t>(w);
}

// Sets `field` to `value` the first time one of a group of flags is given; a
// second flag of the group is an error.
template <typename T>
bool ChooseOnce(T& field, T value, bool& given, const std::string& flag, const char* group, std::string& error) {
  // `given` is tested rather than `field`, whose default is itself a valid choice. A second flag
  // fails even when it names the same value, and leaves the first choice in place.
  if (given) {
    error = flag + ": choose only one of " + group;
    return false;
  }
  given = true;
  field = value;
  return true;
}

// The backtest's own options need --backtest, --by-stock and --detail exclude
// each other, and the picture is the summary's, not a table of stocks.
bool CheckBacktestOptions(const Options& o, bool tableGiven, std::string& error) {
  // The caller passes `tableGiven` as true for --jobs too, hence the four names in the message.
  if (o.mode != Mode::backtest && (tableGiven || !o.pictureFile.empty())) {
    error = "--by-stock, --detail, --png and --jobs go with --backtest";
    return false;
  }
  // --detail with --png passes: WriteBacktest tallies the whole summary whichever table it writes.
  if (o.table == BacktestTable::byStock && !o.pictureFile.empty()) {
    error = "--png draws the summary of all stocks and does not go with --by-stock";
    return false;
  }
  return true;
}

}  // namespace

// The views point at string literals, so they stay valid for the whole run.
std::string_view MethodName(int16_t method) {
  if (method == engine::kMethodNaive) return "NAIVE";
  for (const Named& m : kMethods)
    if (m.value == method) return m.name;
  return "";
}

// clang-format off
constexpr cli::Option kOptionTable[] = {
  {"--data", true}, {"--method", true}, {"--window", true}, {"--criteria", true}, {"--tag", true},
  {"--png", true},  {"--screen"},       {"--slots"},        {"--backtest"},       {"--by-stock"},
  {"--detail"},     {"--jobs", true},     {"--help"},
};
// clang-format on

std::optional<Options> ParseOptions(const std::vector<std::string>& args, std::string& error) {
  // A copy, since `args` is const and the option table knows only the long --help.
  std::vector<std::string> words = args;
  for (std::string& w : words)
    if (w == "-h") w = "--help";
  const std::optional<cli::Arguments> given = cli::ParseArguments(kOptionTable, words, error);
  if (!given) return std::nullopt;
  // The comma operator sets `error` first and then yields nullopt as the result; the returns below
  // use the same form.
  if (!given->operands.empty()) return error = "unexpected argument \"" + given->operands[0] + "\"", std::nullopt;
  Options o;
  bool modeGiven = false, tableGiven = false, jobsGiven = false;
  // The two lambdas bind ChooseOnce to separate flags, so a mode and a table can be chosen
  // together, as in --backtest --detail.
  auto setMode = [&](Mode m, const std::string& flag) {
    return ChooseOnce(o.mode, m, modeGiven, flag, "--screen, --slots, --tag and --backtest", error);
  };
  auto setTable = [&](BacktestTable t, const std::string& flag) {
    return ChooseOnce(o.table, t, tableGiven, flag, "--by-stock and --detail", error);
  };
  for (const cli::Arguments::Given& g : given->options) {
    const std::string a(g.name);
    const std::string& value = g.value;
    if (a == "--help") {
      // The loop goes on after this, so a bad value elsewhere still makes the parse fail.
      o.help = true;
    } else if (a == "--data") {
      o.dataFile = value;
    } else if (a == "--criteria") {
      o.criteriaFile = value;
    } else if (a == "--method") {
      std::optional<int16_t> m = MethodOf(value);
      if (!m) return error = "--method must be LN, LS, AV or SP, not \"" + value + "\"", std::nullopt;
      o.method = *m;
      // Method 1 is also the default, so the number alone cannot show that LN was asked for. The
      // backtest narrows its methods only when this is set.
      o.methodGiven = true;
    } else if (a == "--window") {
      std::optional<int16_t> w = WindowOf(value);
      if (!w) return error = "--window must be a whole number 1..16, not \"" + value + "\"", std::nullopt;
      o.window = *w;
      o.windowGiven = true;
    } else if (a == "--jobs") {
      std::optional<int> jobs = JobsOf(value);
      if (!jobs) return error = "--jobs needs a number of threads from 1 to 1024, not \"" + value + "\"", std::nullopt;
      o.jobs = *jobs;
      // Only noted here, as --backtest may still follow; judged after the loop.
      jobsGiven = true;
    } else if (a == "--screen") {
      if (!setMode(Mode::screen, a)) return std::nullopt;
    } else if (a == "--slots") {
      if (!setMode(Mode::slots, a)) return std::nullopt;
    } else if (a == "--backtest") {
      if (!setMode(Mode::backtest, a)) return std::nullopt;
    } else if (a == "--by-stock" || a == "--detail") {
      if (!setTable(a == "--detail" ? BacktestTable::detail : BacktestTable::byStock, a)) return std::nullopt;
    } else if (a == "--png") {
      o.pictureFile = value;
      // An empty pictureFile means no picture, so an empty name would otherwise drop the request
      // silently.
      if (o.pictureFile.empty()) return error = "--png needs a file name", std::nullopt;
    } else {  // --tag
      const std::string& what = value;
      // Any unknown word falls to tagCriteria for the moment; the next test refuses it before `m`
      // is used.
      Mode m = what == "buy" ? Mode::tagBuy : what == "sell" ? Mode::tagSell : Mode::tagCriteria;
      if (what != "buy" && what != "sell" && what != "criteria")
        return error = "--tag must be buy, sell or criteria, not \"" + what + "\"", std::nullopt;
      if (!setMode(m, a)) return std::nullopt;
    }
  }
  // Needs the final mode: "--detail --backtest" is accepted, "--jobs 4" alone is not.
  if (!CheckBacktestOptions(o, tableGiven || jobsGiven, error)) return std::nullopt;
  return o;
}

}  // namespace report
