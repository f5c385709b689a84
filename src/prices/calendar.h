// Calendar dates as day numbers, calendar quarters, and the dates of price files:
// ISO (2024-03-28) or YYYYMMDD by default, any other order by a pattern such as
// DD/MM/YYYY or MM.DD.YYYY.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace prices {

struct CivilDate {
  int year = 1970, month = 1, day = 1;
};

// Days since 1970-01-01 (negative before), and back.
int32_t DayNumber(CivilDate date);
CivilDate DateOf(int32_t day);

// A calendar quarter as one number: year * 4 + (quarter - 1).
using QuarterKey = int32_t;
QuarterKey QuarterOf(int32_t day);
int32_t FirstDayOf(QuarterKey q);
int32_t LastDayOf(QuarterKey q);
// "2024 Q1".
std::string QuarterName(QuarterKey q);
// The data file's date of a quarter in years (2024 Q1 is 2024.0, Q2 2024.25),
// and the quarter of such a date.
double QuarterYears(QuarterKey q);
QuarterKey QuarterOfYears(double years);  // for `years` within the calendar's, below
// The years the calendar handles: those a date of four digits can name.
constexpr int kFirstYear = 1, kLastYear = 9999;
inline bool InCalendar(double years) { return years >= kFirstYear && years < kLastYear + 1; }

// How the dates of a price file are written. The empty pattern takes ISO dates
// and YYYYMMDD; a pattern holds YYYY, MM and DD once each and any other
// characters as they stand (MM and DD then also take one digit).
struct DateFormat {
  std::string pattern;
};

// The format of `pattern`, or nothing with `error` saying why it is no pattern.
std::optional<DateFormat> ParseDateFormat(std::string_view pattern, std::string& error);

// The day of `text` (a time of day after a blank or a T is ignored), or nothing
// when it is no real date in the format.
std::optional<int32_t> ParseDate(std::string_view text, const DateFormat& format);

// A date of a file whose format is not given, read by its own shape: ISO
// (2012-01-03), YYYYMMDD and DD.MM.YYYY stand for one day each; D/M/YYYY (one or
// two digits, a slash) reads day first and month first, and which of them the
// file means is decided over all its dates (a day above 12 tells them apart).
struct GuessedDate {
  std::optional<int32_t> day;         // the day of an unambiguous layout, or the day-first reading
  std::optional<int32_t> monthFirst;  // a slash date: the month-first reading, when it is a date
  bool slash = false;                 // a slash date, whose reading the file decides
  bool Any() const { return day.has_value() || monthFirst.has_value(); }
};
GuessedDate GuessDate(std::string_view text);

// The layouts GuessDate reads, for a refusal to name: "YYYY-MM-DD, YYYYMMDD, ...".
inline constexpr std::string_view kGuessedFormats = "YYYY-MM-DD, YYYYMMDD, DD.MM.YYYY, DD/MM/YYYY, MM/DD/YYYY";

}  // namespace prices
