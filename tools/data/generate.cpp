// The sample data generator. Prices follow a random walk of quarterly returns
// whose drift and volatility depend on the kind of stock; the high and low of a
// quarter widen the range between the previous and the current close.
#include "tools/data/generate.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "data/stockstore.h"
#include "data/vocabulary.h"

namespace datatool {

namespace {

// SplitMix64: small, fast and the same everywhere.
struct Random {
  uint64_t state;
  uint64_t Next() {
    uint64_t z = (state += 0x9E3779B97F4A7C15ULL);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
    return z ^ (z >> 31);
  }
  double Uniform() { return static_cast<double>(Next() >> 11) / 9007199254740992.0; }  // [0, 1)
  double Between(double lo, double hi) { return lo + (hi - lo) * Uniform(); }
  int Below(int n) { return static_cast<int>(Next() % static_cast<uint64_t>(n)); }
  double Gauss() {  // Irwin-Hall: sum of twelve uniforms, mean 0, variance 1
    double sum = 0;
    for (int i = 0; i < 12; ++i) sum += Uniform();
    return sum - 6;
  }
  template <typename T>
  void Shuffle(std::vector<T>& items) {
    for (size_t i = items.size(); i > 1; --i) std::swap(items[i - 1], items[static_cast<size_t>(Below(static_cast<int>(i)))]);
  }
};

enum class Kind { steady, flat, crash, penny, ceiling, volatile_ };

// clang-format off
struct KindCount { Kind kind; int count; };
constexpr KindCount kKinds[] = {
  { Kind::penny,      4 },   // near zero
  { Kind::ceiling,    4 },   // up against 255 7/8
  { Kind::crash,     12 },   // a crash and a recovery
  { Kind::flat,       8 },   // stretches without a trade
  { Kind::volatile_, 12 },
  { Kind::steady,    94 },
};

// Invented syllables; any two make a name no company carries.
constexpr std::array<std::string_view, 20> kFirstSyllable = {
  "ZYR", "QOV", "VRA", "XEN", "KRU", "ZAL", "QUO", "VYX", "KAZ", "YOR",
  "XAV", "ZEK", "QIR", "VOZ", "KYL", "YAX", "XUL", "ZOQ", "QEB", "VUK",
};
constexpr std::array<std::string_view, 20> kSecondSyllable = {
  "BAN", "DOR", "MEX", "TAL", "VIN", "ROK", "SEL", "NUX", "PIM", "GOR",
  "LEB", "TUV", "DAK", "MIR", "ZUN", "FEL", "KOB", "RAV", "SOQ", "WIX",
};

// Second word of a name, by industry 1..27.
constexpr std::array<std::string_view, 28> kIndustryWord = {
  "",
  "AERO",      "APPAREL",   "MOTORS",    "BUILDERS",  "CHEMICAL",  "HOLDINGS",  "ELECTRIC",
  "BANCORP",   "FOODS",     "HOME",      "ASSURANCE", "MACHINE",   "MFG",       "CONTROLS",
  "PHARMA",    "MINING",    "OFFICE",    "PETROLEUM", "PAPER",     "PRESS",     "LEISURE",
  "STORES",    "SERVICES",  "STEEL",     "TELECOM",   "FREIGHT",   "POWER",
};
// clang-format on

constexpr int kStocks = 134;
constexpr double kCeiling = 255.875;

double Round8(double x) { return std::floor(x * 8 + 0.5) / 8; }
double Floor8(double x) { return std::floor(x * 8) / 8; }
double Ceil8(double x) { return std::ceil(x * 8) / 8; }

void Store(int s, int q, double high, double low, double close, int pe) {
  stock::StockStore& st = stock::stockStore;
  auto put = [](double price, uint8_t& dollars, uint8_t& eighths) {
    double whole = std::floor(price);
    dollars = static_cast<uint8_t>(whole);
    eighths = static_cast<uint8_t>((price - whole) * 8);
  };
  put(high, st.highDollars[s][q], st.highEighths[s][q]);
  put(low, st.lowDollars[s][q], st.lowEighths[s][q]);
  put(close, st.priceDollars[s][q], st.priceEighths[s][q]);
  st.peRatio[s][q] = static_cast<uint8_t>(pe);
}

struct PathShape {
  double start, drift, vol;
  double width;   // share of the price the high and low reach beyond the closes
  int eventAt;    // quarter of the crash or the first flat quarter; 0 for none
  int eventSpan;  // quarters the recovery or the flat stretch lasts
};

PathShape ShapeOf(Kind kind, Random& r) {
  PathShape p{r.Between(6, 60), r.Between(-0.015, 0.025), r.Between(0.04, 0.12), r.Between(0.06, 0.34), 0, 0};
  switch (kind) {
    case Kind::penny: p.start = r.Between(0.75, 3); p.drift = r.Between(-0.05, 0.0); break;
    case Kind::ceiling: p.start = r.Between(120, 180); p.drift = r.Between(0.03, 0.06); break;
    case Kind::crash: p.eventAt = 8 + r.Below(24); p.eventSpan = 4 + r.Below(8); break;
    case Kind::flat: p.eventAt = 2 + r.Below(30); p.eventSpan = 3 + r.Below(6); break;
    case Kind::volatile_: p.vol = r.Between(0.15, 0.25); break;
    case Kind::steady: break;
  }
  return p;
}

void GeneratePrices(int s, Kind kind, Random& r) {
  PathShape shape = ShapeOf(kind, r);
  double basePe = r.Between(6, 35);
  int peKind = r.Below(20);  // 0: loss years with P/E 0; 1: a P/E above 200
  if (peKind == 1) basePe = r.Between(205, 250);
  int lossFrom = 1 + r.Below(36), lossTo = lossFrom + 2 + r.Below(6);
  double price = Round8(shape.start), previous = price;
  for (int q = 1; q <= stock::kQuarters; ++q) {
    bool flat = kind == Kind::flat && q >= shape.eventAt && q < shape.eventAt + shape.eventSpan;
    double ret = shape.drift + shape.vol * r.Gauss();
    if (kind == Kind::crash && q == shape.eventAt) ret = -r.Between(0.4, 0.7);
    if (kind == Kind::crash && q > shape.eventAt && q <= shape.eventAt + shape.eventSpan) ret += 0.08;
    double close = flat ? previous : std::clamp(Round8(price * (1 + ret)), 0.125, kCeiling);
    double spread = flat ? 0 : shape.width;
    double high = std::clamp(Ceil8(std::max(previous, close) * (1 + spread * r.Between(0.6, 1.4))), close, kCeiling);
    double low = std::clamp(Floor8(std::min(previous, close) * (1 - spread * r.Between(0.6, 1.4))), 0.0, close);
    double pe = basePe * (1 + 0.12 * r.Gauss());
    if (peKind == 0 && q >= lossFrom && q <= lossTo) pe = 0;
    Store(s, q, high, low, close, static_cast<int>(std::clamp(std::floor(pe + 0.5), 0.0, 255.0)));
    price = close;
    previous = close;
  }
}

// Three letters of the name's first word, first letter kept; unique in `used`.
std::string SymbolFor(std::string_view word, std::vector<std::string>& used) {
  auto free = [&](const std::string& s) { return std::find(used.begin(), used.end(), s) == used.end(); };
  for (size_t i = 1; i < word.size(); ++i)
    for (size_t j = i + 1; j < word.size(); ++j) {
      std::string s{word[0], word[i], word[j]};
      if (free(s)) return used.emplace_back(s);
    }
  for (char a = 'A'; a <= 'Z'; ++a)
    for (char b = 'A'; b <= 'Z'; ++b) {
      std::string s{word[0], a, b};
      if (free(s)) return used.emplace_back(s);
    }
  return "???";
}

}  // namespace

void GenerateSample(uint64_t seed) {
  stock::ClearStockStore();
  Random r{seed};
  std::vector<Kind> kinds;
  for (const KindCount& k : kKinds) kinds.insert(kinds.end(), static_cast<size_t>(k.count), k.kind);
  r.Shuffle(kinds);
  std::vector<int> industries;
  for (int i = 0; i < kStocks; ++i) industries.push_back(i % vocab::kRealIndustries + 1);
  r.Shuffle(industries);
  std::vector<std::string> words;
  for (std::string_view a : kFirstSyllable)
    for (std::string_view b : kSecondSyllable) words.push_back(std::string(a) + std::string(b));
  r.Shuffle(words);
  std::vector<std::string> symbols;

  stock::stockCount = kStocks;
  stock::firstQuarterDate = 1980.0;
  stock::lastQuarterDate = 1980.0 + (stock::kQuarters - 1) * 0.25;
  for (int s = 1; s <= kStocks; ++s) {
    size_t i = static_cast<size_t>(s - 1);
    int industry = industries[i];
    stock::quarterCount[s] = stock::kQuarters;
    stock::stockStore.stockName[s].Assign(words[i] + " " + std::string(kIndustryWord[static_cast<size_t>(industry)]));
    stock::stockStore.stockSymbol[s].Assign(SymbolFor(words[i], symbols));
    stock::stockStore.industryCode[s].Assign(vocab::IndustryTable[static_cast<size_t>(industry)].industryCode);
    GeneratePrices(s, kinds[i], r);
  }
}

}  // namespace datatool
