// Day numbers after the proleptic Gregorian calendar (the civil-from-days method),
// quarters, and date parsing.
#include "prices/calendar.h"

#include <cmath>

namespace prices {

namespace {

bool IsLeap(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

int DaysInMonth(int year, int month) {
  static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return month == 2 && IsLeap(year) ? 29 : kDays[month - 1];
}

// Floor division for the negative quarter numbers of years before 0.
int32_t FloorDiv(int32_t a, int32_t b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0)) ? 1 : 0); }

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Reads `min`..`max` digits at `text[at]`.
std::optional<int> Digits(std::string_view text, size_t& at, size_t min, size_t max) {
  int value = 0;
  size_t n = 0;
  while (n < max && at < text.size() && IsDigit(text[at])) value = value * 10 + (text[at++] - '0'), ++n;
  if (n < min) return std::nullopt;
  return value;
}

std::optional<int32_t> Checked(int year, int month, int day) {
  if (year < 1 || month < 1 || month > 12 || day < 1 || day > DaysInMonth(year, month)) return std::nullopt;
  return DayNumber({year, month, day});
}

// Cuts a time of day after the date.
std::string_view DatePart(std::string_view text) {
  size_t cut = text.find_first_of(" T");
  return cut == std::string_view::npos ? text : text.substr(0, cut);
}

std::optional<int32_t> DefaultDate(std::string_view text) {
  size_t at = 0;
  if (text.size() == 8) {
    std::optional<int> all = Digits(text, at, 8, 8);
    if (!all) return std::nullopt;
    return Checked(*all / 10000, *all / 100 % 100, *all % 100);
  }
  if (text.size() != 10 || text[4] != '-' || text[7] != '-') return std::nullopt;
  std::optional<int> y = Digits(text, at, 4, 4);
  ++at;
  std::optional<int> m = Digits(text, at, 2, 2);
  ++at;
  std::optional<int> d = Digits(text, at, 2, 2);
  if (!y || !m || !d) return std::nullopt;
  return Checked(*y, *m, *d);
}

}  // namespace

int32_t DayNumber(CivilDate date) {
  const int y = date.year - (date.month <= 2 ? 1 : 0);
  const int era = FloorDiv(y, 400);
  const int yoe = y - era * 400;
  const int mp = (date.month + 9) % 12;
  const int doy = (153 * mp + 2) / 5 + date.day - 1;
  const int doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + doe - 719468;
}

CivilDate DateOf(int32_t day) {
  const int32_t z = day + 719468;
  const int32_t era = FloorDiv(z, 146097);
  const int32_t doe = z - era * 146097;
  const int32_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const int32_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const int32_t mp = (5 * doy + 2) / 153;
  const int d = doy - (153 * mp + 2) / 5 + 1;
  const int m = mp < 10 ? mp + 3 : mp - 9;
  return {yoe + era * 400 + (m <= 2 ? 1 : 0), m, d};
}

QuarterKey QuarterOf(int32_t day) {
  const CivilDate d = DateOf(day);
  return d.year * 4 + (d.month - 1) / 3;
}

int32_t FirstDayOf(QuarterKey q) { return DayNumber({FloorDiv(q, 4), (q - FloorDiv(q, 4) * 4) * 3 + 1, 1}); }

int32_t LastDayOf(QuarterKey q) { return FirstDayOf(q + 1) - 1; }

std::string QuarterName(QuarterKey q) {
  const int32_t year = FloorDiv(q, 4);
  return std::to_string(year) + " Q" + std::to_string(q - year * 4 + 1);
}

double QuarterYears(QuarterKey q) { return q / 4.0; }

QuarterKey QuarterOfYears(double years) { return static_cast<QuarterKey>(std::lround(years * 4)); }

std::optional<DateFormat> ParseDateFormat(std::string_view pattern, std::string& error) {
  int years = 0, months = 0, days = 0;
  for (size_t at = 0; at < pattern.size();) {
    std::string_view rest = pattern.substr(at);
    if (rest.starts_with("YYYY")) ++years, at += 4;
    else if (rest.starts_with("MM")) ++months, at += 2;
    else if (rest.starts_with("DD")) ++days, at += 2;
    else if (IsDigit(pattern[at]) || pattern[at] == 'Y' || pattern[at] == 'M' || pattern[at] == 'D') years = 9, at = pattern.size();
    else ++at;
  }
  if (years != 1 || months != 1 || days != 1) {
    error = "the date format \"" + std::string(pattern) + "\" needs YYYY, MM and DD once each, such as DD/MM/YYYY";
    return std::nullopt;
  }
  return DateFormat{std::string(pattern)};
}

std::optional<int32_t> ParseDate(std::string_view text, const DateFormat& format) {
  text = DatePart(text);
  if (format.pattern.empty()) return DefaultDate(text);
  std::string_view pattern = format.pattern;
  int year = 0, month = 0, day = 0;
  size_t at = 0;
  for (size_t p = 0; p < pattern.size();) {
    std::string_view rest = pattern.substr(p);
    // One digit for MM and DD only when a separator follows in the pattern.
    const bool separated = p + 2 < pattern.size() && !rest.substr(2).starts_with("YYYY") &&
                           !rest.substr(2).starts_with("MM") && !rest.substr(2).starts_with("DD");
    std::optional<int> value;
    if (rest.starts_with("YYYY")) {
      value = Digits(text, at, 4, 4), p += 4;
      year = value.value_or(0);
    } else if (rest.starts_with("MM") || rest.starts_with("DD")) {
      value = Digits(text, at, separated || p + 2 == pattern.size() ? 1 : 2, 2);
      (rest[0] == 'M' ? month : day) = value.value_or(0);
      p += 2;
    } else {
      if (at >= text.size() || text[at] != pattern[p]) return std::nullopt;
      ++at, ++p;
      continue;
    }
    if (!value) return std::nullopt;
  }
  if (at != text.size()) return std::nullopt;
  return Checked(year, month, day);
}

}  // namespace prices

namespace prices {

GuessedDate GuessDate(std::string_view text) {
  static const DateFormat kDotted{"DD.MM.YYYY"}, kDayFirst{"DD/MM/YYYY"}, kMonthFirst{"MM/DD/YYYY"};
  const std::string_view date = DatePart(text);
  GuessedDate g;
  if (date.find('/') != std::string_view::npos) {
    g.slash = true;
    g.day = ParseDate(date, kDayFirst);
    g.monthFirst = ParseDate(date, kMonthFirst);
    return g;
  }
  g.day = date.find('.') != std::string_view::npos ? ParseDate(date, kDotted) : DefaultDate(date);
  return g;
}

}  // namespace prices
