// Parsing of veltrand-report's command line.
#include "tools/report/options.h"

namespace report {

const char* const kUsage =
    "usage: veltrand-report [--data FILE] [--method LN|LS|AV|SP] [--window 1..16]\n"
    "                       [--criteria FILE.CRI] [--screen | --slots | --tag buy|sell|criteria]\n";

namespace {

// clang-format off
struct Named { const char* name; int16_t value; };
constexpr Named kMethods[] = { {"LN", 1}, {"LS", 2}, {"AV", 3}, {"SP", 4} };
// clang-format on

std::optional<int16_t> MethodOf(const std::string& text) {
  std::string upper;
  for (char c : text) upper += static_cast<char>(c >= 'a' && c <= 'z' ? c - 32 : c);
  for (const Named& m : kMethods)
    if (upper == m.name) return m.value;
  return std::nullopt;
}

std::optional<int16_t> WindowOf(const std::string& text) {
  if (text.empty() || text.size() > 2 || text.find_first_not_of("0123456789") != std::string::npos) return std::nullopt;
  int w = std::stoi(text);
  if (w < 1 || w > 16) return std::nullopt;
  return static_cast<int16_t>(w);
}

}  // namespace

std::optional<Options> ParseOptions(const std::vector<std::string>& args, std::string& error) {
  Options o;
  bool modeGiven = false;
  auto setMode = [&](Mode m, const std::string& flag) {
    if (modeGiven) {
      error = flag + ": choose only one of --screen, --slots and --tag";
      return false;
    }
    modeGiven = true;
    o.mode = m;
    return true;
  };
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    bool takesValue = a == "--data" || a == "--method" || a == "--window" || a == "--criteria" || a == "--tag";
    if (takesValue && i + 1 >= args.size()) {
      error = a + " needs a value";
      return std::nullopt;
    }
    if (a == "--help" || a == "-h") {
      o.help = true;
    } else if (a == "--data") {
      o.dataFile = args[++i];
    } else if (a == "--criteria") {
      o.criteriaFile = args[++i];
    } else if (a == "--method") {
      std::optional<int16_t> m = MethodOf(args[++i]);
      if (!m) return error = "--method must be LN, LS, AV or SP, not \"" + args[i] + "\"", std::nullopt;
      o.method = *m;
    } else if (a == "--window") {
      std::optional<int16_t> w = WindowOf(args[++i]);
      if (!w) return error = "--window must be a whole number 1..16, not \"" + args[i] + "\"", std::nullopt;
      o.window = *w;
    } else if (a == "--screen") {
      if (!setMode(Mode::screen, a)) return std::nullopt;
    } else if (a == "--slots") {
      if (!setMode(Mode::slots, a)) return std::nullopt;
    } else if (a == "--tag") {
      const std::string& what = args[++i];
      Mode m = what == "buy" ? Mode::tagBuy : what == "sell" ? Mode::tagSell : Mode::tagCriteria;
      if (what != "buy" && what != "sell" && what != "criteria")
        return error = "--tag must be buy, sell or criteria, not \"" + what + "\"", std::nullopt;
      if (!setMode(m, a)) return std::nullopt;
    } else {
      error = "unknown argument \"" + a + "\"";
      return std::nullopt;
    }
  }
  return o;
}

}  // namespace report
