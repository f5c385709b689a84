// Price files as download sites and spreadsheets write them, read into rows and
// folded into complete calendar quarters; dates in their formats; the damaged
// files with the line of the damage.
#include "prices/price_file.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "prices/calendar.h"
#include "prices/table_text.h"

namespace {

using prices::DateFormat;
using prices::QuarterKey;

// A quarter is one integer, so neighbouring quarters differ by 1 even across a year end: Q(2023,
// 4) is 8095 and Q(2024, 1) is 8096. `quarter` runs from 1 to 4. The keys must match the library's
// own numbering, which the calendar tests below check through QuarterOf.
QuarterKey Q(int year, int quarter) { return year * 4 + quarter - 1; }

// The format of a pattern; the empty pattern is the default of ISO dates and YYYYMMDD.
DateFormat Format(const char* pattern) {
  // ParseDateFormat refuses an empty pattern, as a test below shows, so the default has to be
  // built here without calling it.
  if (*pattern == '\0') return DateFormat{};
  std::string error;
  std::optional<DateFormat> f = prices::ParseDateFormat(pattern, error);
  // ASSERT_TRUE needs a function returning void, so a bad pattern is only recorded here, and
  // value_or lets the test run on with the default format.
  EXPECT_TRUE(f) << error;
  return f.value_or(DateFormat{});
}

TEST(Calendar, DayNumbersRoundTripThroughLeapYearsAndCenturies) {
  // Day numbers count from 1970-01-01, so earlier dates are negative; the loop below starts in
  // 1899 and covers both signs.
  EXPECT_EQ(prices::DayNumber({1970, 1, 1}), 0);
  EXPECT_EQ(prices::DayNumber({2000, 3, 1}) - prices::DayNumber({2000, 2, 28}), 2);  // 2000 is a leap year
  EXPECT_EQ(prices::DayNumber({1900, 3, 1}) - prices::DayNumber({1900, 2, 28}), 1);  // 1900 is not
  // A step of 17 days keeps the loop to about 4,300 dates while landing on changing days of the
  // month. The range crosses 1900 and 2100, which have no 29 February, and 2000, which has one.
  for (int32_t day = prices::DayNumber({1899, 12, 25}); day < prices::DayNumber({2101, 1, 5}); day += 17) {
    const prices::CivilDate d = prices::DateOf(day);
    EXPECT_EQ(prices::DayNumber(d), day);
  }
}

TEST(Calendar, QuartersHaveTheirFirstAndLastDaysAndNames) {
  EXPECT_EQ(prices::QuarterOf(prices::DayNumber({2024, 3, 31})), Q(2024, 1));
  EXPECT_EQ(prices::QuarterOf(prices::DayNumber({2024, 4, 1})), Q(2024, 2));
  EXPECT_EQ(prices::LastDayOf(Q(2024, 1)), prices::DayNumber({2024, 3, 31}));
  EXPECT_EQ(prices::FirstDayOf(Q(2024, 4)), prices::DayNumber({2024, 10, 1}));
  EXPECT_EQ(prices::LastDayOf(Q(2023, 4)), prices::DayNumber({2023, 12, 31}));
  EXPECT_EQ(prices::QuarterName(Q(2024, 3)), "2024 Q3");
  // The fractional form is the key divided by 4: 8097 / 4 = 2024.25 for the second quarter.
  // Quarters of a year are exact in binary, so the way back through QuarterOfYears loses nothing.
  EXPECT_DOUBLE_EQ(prices::QuarterYears(Q(2024, 2)), 2024.25);
  EXPECT_EQ(prices::QuarterOfYears(2024.75), Q(2024, 4));
}

TEST(Calendar, ReadsDatesInEachFormatAndRefusesOthers) {
  struct Case {
    const char* pattern;
    const char* text;
    prices::CivilDate date;  // year 0: refused
  };
  // With the default format, month and day need two digits each, and a time after a space or a T
  // is ignored. A given pattern also takes one-digit days and months, but its separator must match
  // and no digit may follow the year. Dates that do not exist, such as 31 April, are refused in
  // both.
  const Case cases[] = {
      {"", "2024-03-28", {2024, 3, 28}},
      {"", "20240328", {2024, 3, 28}},
      {"", "2024-02-29", {2024, 2, 29}},
      {"", "2023-02-29", {0, 0, 0}},
      {"", "2024-13-01", {0, 0, 0}},
      {"", "2024-3-28", {0, 0, 0}},
      {"", "2024-03-28 16:00:00", {2024, 3, 28}},
      {"", "2024-03-28T16:00", {2024, 3, 28}},
      {"", "03/04/2024", {0, 0, 0}},
      {"", "", {0, 0, 0}},
      {"DD/MM/YYYY", "03/04/2024", {2024, 4, 3}},
      {"MM/DD/YYYY", "03/04/2024", {2024, 3, 4}},
      {"MM/DD/YYYY", "3/4/2024", {2024, 3, 4}},
      {"DD.MM.YYYY", "31.12.2023", {2023, 12, 31}},
      {"DD.MM.YYYY", "31/12/2023", {0, 0, 0}},
      {"DD/MM/YYYY", "31/04/2024", {0, 0, 0}},
      {"YYYYMMDD", "20240101", {2024, 1, 1}},
      {"DD/MM/YYYY", "03/04/20245", {0, 0, 0}},
  };
  for (const Case& c : cases) {
    std::optional<int32_t> day = prices::ParseDate(c.text, Format(c.pattern));
    if (c.date.year == 0) {
      EXPECT_FALSE(day) << c.pattern << " " << c.text;
    } else {
      // Dereferencing an empty optional is undefined, so a refused date ends the test here instead
      // of reaching the comparison.
      ASSERT_TRUE(day) << c.pattern << " " << c.text;
      EXPECT_EQ(*day, prices::DayNumber(c.date)) << c.pattern << " " << c.text;
    }
  }
}

TEST(Calendar, RefusesAPatternWithoutEachPartOnce) {
  // Each pattern breaks the rule in its own way: no year, the day twice, single letters, a
  // two-digit year, nothing at all.
  for (const char* pattern : {"DD/MM", "YYYY-MM-DD-DD", "D/M/YYYY", "YY-MM-DD", ""}) {
    std::string error;
    EXPECT_FALSE(prices::ParseDateFormat(pattern, error)) << pattern;
    EXPECT_NE(error.find("YYYY, MM and DD"), std::string::npos) << error;
  }
}

TEST(Calendar, GuessesADateByItsShape) {
  // These are the two readings of 1/3/2012: day first gives 1 March, month first gives 3 January.
  const int32_t jan3 = prices::DayNumber({2012, 1, 3}), mar1 = prices::DayNumber({2012, 3, 1});
  const int32_t dec25 = prices::DayNumber({2012, 12, 25});
  struct Case {
    const char* text;
    // `day` holds the day-first reading of a slash date, or the sole reading of another shape;
    // `monthFirst` is set for slash dates alone. An empty value means that the reading gives no
    // real date.
    std::optional<int32_t> day, monthFirst;
    // The flag tells of the shape and not of success: 31/31/2012 has it set although neither
    // reading is a date.
    bool slash;
  };
  const Case cases[] = {
      {"2012-01-03", jan3, std::nullopt, false},
      {"20120103", jan3, std::nullopt, false},
      {"03.01.2012", jan3, std::nullopt, false},      // dotted: always day first
      {"2012-01-03 16:00:00", jan3, std::nullopt, false},
      {"1/3/2012", mar1, jan3, true},                 // both readings: the file decides
      {"25/12/2012", dec25, std::nullopt, true},      // a day above 12: day first only
      {"12/25/2012", std::nullopt, dec25, true},      // month first only
      {"31/31/2012", std::nullopt, std::nullopt, true},
      {"2012.01.03", std::nullopt, std::nullopt, false},
      {"03-01-2012", std::nullopt, std::nullopt, false},  // needs --date-format
      {"", std::nullopt, std::nullopt, false},
  };
  for (const Case& c : cases) {
    const prices::GuessedDate g = prices::GuessDate(c.text);
    EXPECT_EQ(g.day, c.day) << c.text;
    EXPECT_EQ(g.monthFirst, c.monthFirst) << c.text;
    EXPECT_EQ(g.slash, c.slash) << c.text;
  }
}

// A `pe` of 0 stands for a quarter without a P/E.
struct Expected {
  QuarterKey key;
  double high, low, close, pe;
};

// `name` becomes the suffix of the test's name, so it may hold only letters, digits and
// underscores and must be unique in the list. `skipped` counts the rows without prices that the
// reader passes over.
struct QuarterCase {
  const char* name;
  std::string text;
  const char* pattern;
  std::vector<Expected> quarters;
  int skipped;
};

// GoogleTest finds this overload through the namespace of the type, so it must stay beside
// QuarterCase. Without it a failure would print the bytes of the struct.
void PrintTo(const QuarterCase& c, std::ostream* os) { *os << c.name; }

class PriceQuarters : public ::testing::TestWithParam<QuarterCase> {};

TEST_P(PriceQuarters, GiveTheCompleteQuartersWithTheirHighLowAndClose) {
  const QuarterCase& c = GetParam();
  std::vector<std::string> problems;
  // Cases with an empty pattern pass the default format, under which the reader works out slash
  // and dotted dates from the file itself. The same day-first rows therefore appear twice below,
  // once with a pattern and once without.
  const prices::PriceSeries series = prices::ReadPriceFile(c.text, Format(c.pattern), problems);
  // Comparing with an empty vector, rather than asking for empty(), makes a failure print the
  // problems themselves.
  ASSERT_EQ(problems, std::vector<std::string>{});
  // The case with null and NaN rows expects 4: the null row, the blank line, the line of commas
  // and the NaN row. A row that lacks only its P/E is not counted.
  EXPECT_EQ(series.skipped, c.skipped);
  const std::vector<prices::Quarter> quarters = prices::CompleteQuarters(series);
  // The loop indexes the expected quarters by the position of the actual ones, so unequal sizes
  // must stop the test first.
  ASSERT_EQ(quarters.size(), c.quarters.size());
  for (size_t i = 0; i < quarters.size(); ++i) {
    // Names are compared instead of keys so that a failure shows "2024 Q3" and not 8098.
    EXPECT_EQ(prices::QuarterName(quarters[i].key), prices::QuarterName(c.quarters[i].key)) << i;
    // A close beyond its row's range counts towards the extremes: rows with high 11 and low 9 but
    // closes of 12 and 8 give a quarter with high 12 and low 8. In files without High and Low
    // columns the closes alone supply both.
    EXPECT_DOUBLE_EQ(quarters[i].high, c.quarters[i].high) << i;
    EXPECT_DOUBLE_EQ(quarters[i].low, c.quarters[i].low) << i;
    EXPECT_DOUBLE_EQ(quarters[i].close, c.quarters[i].close) << i;
    // The last P/E present in the quarter wins: with 15, 16.5 and an empty field the result is
    // 16.5.
    EXPECT_DOUBLE_EQ(quarters[i].pe, c.quarters[i].pe) << i;
  }
}

// A daily file with gaps: 2024 Q1 runs from 2 January to 28 March (29 March, the
// last weekday, is a holiday) and holds 29 February; Q2 ends on 10 June, too early.
const char* const kDaily =
    "Date,Open,High,Low,Close,Adj Close,Volume\n"
    "2023-12-29,9,9.5,8.5,9,9,100\n"
    "2024-01-02,10,11,9,10.5,10.4,100\n"
    "2024-02-29,10,12.3,9.5,11,11,100\n"
    "2024-03-28,10,11,8.75,10.25,10.2,100\n"
    "2024-04-01,10,20,1,10,10,100\n"
    "2024-06-10,10,20,1,10,10,100\n";

// clang-format off
INSTANTIATE_TEST_SUITE_P(Files, PriceQuarters, ::testing::Values(
  QuarterCase{"daily_with_gaps_and_a_leap_day", kDaily, "", {{Q(2024, 1), 12.3, 8.75, 10.25, 0}}, 0},
  QuarterCase{"weekly",
    "Date,Open,High,Low,Close,Adj Close,Volume\n"
    "2024-01-01,5,6,4,5,5,1\n2024-01-29,5,7,4.5,6,6,1\n2024-02-26,5,6,3,5.5,5.5,1\n2024-03-25,5,6,4,4.5,4.5,1\n"
    "2024-04-01,5,9,4,5,5,1\n2024-05-27,5,6,4,5,5,1\n2024-06-24,5,6,2,5.25,5.25,1\n",
    "", {{Q(2024, 1), 7, 3, 4.5, 0}, {Q(2024, 2), 9, 2, 5.25, 0}}, 0},
  QuarterCase{"monthly_needs_all_three_months",
    "Date,Open,High,Low,Close,Adj Close,Volume\n"
    "2023-10-01,1,3,1,2,2,1\n2023-11-01,1,4,1,3,3,1\n2023-12-01,1,5,0.5,4,4,1\n"
    "2024-01-01,1,9,1,2,2,1\n2024-02-01,1,9,1,2,2,1\n",
    "", {{Q(2023, 4), 5, 0.5, 4, 0}}, 0},
  QuarterCase{"monthly_at_month_ends",
    "Date,Close\n2023-10-31,2\n2023-11-30,3\n2023-12-29,4\n",
    "", {{Q(2023, 4), 4, 2, 4, 0}}, 0},
  QuarterCase{"byte_order_mark_semicolons_and_decimal_commas",
    "\xEF\xBB\xBF" "Date;Open;High;Low;Close;Volume\n"
    "2024-01-03;1;12,5;10;11,25;7\n2024-03-27;1;12;9,875;10,5;7\n",
    "", {{Q(2024, 1), 12.5, 9.875, 10.5, 0}}, 0},
  QuarterCase{"tabs", "Date\tClose\n2024-01-03\t11\n2024-03-27\t10\n", "", {{Q(2024, 1), 11, 10, 10, 0}}, 0},
  QuarterCase{"reordered_header_in_any_case",
    "close,VOLUME,Low,date,HIGH\n11,5,10,2024-01-03,12\n10.5,5,9,2024-03-27,11\n",
    "", {{Q(2024, 1), 12, 9, 10.5, 0}}, 0},
  QuarterCase{"closes_only", "Date,Close\n2024-01-02,10\n2024-02-01,14\n2024-03-29,12\n", "",
    {{Q(2024, 1), 14, 10, 12, 0}}, 0},
  QuarterCase{"newest_first", "Date,Close\n2024-03-29,12\n2024-02-01,14\n2024-01-02,10\n", "",
    {{Q(2024, 1), 14, 10, 12, 0}}, 0},
  QuarterCase{"null_nan_and_empty_rows_are_skipped",
    "Date,Open,High,Low,Close,Adj Close,Volume\n"
    "2024-01-02,10,11,9,10,10,1\n2024-01-03,null,null,null,null,null,null\n\n,,,,,,\n"
    "2024-02-01,NaN,NaN,NaN,NaN,NaN,0\n2024-03-28,10,11,9,10,10,1\n",
    "", {{Q(2024, 1), 11, 9, 10, 0}}, 4},
  QuarterCase{"pe_column_gives_the_quarters_last_pe",
    "Date,Close,PE\n2024-01-02,10,15\n2024-03-01,10,16.5\n2024-03-28,10,\n", "",
    {{Q(2024, 1), 10, 10, 10, 16.5}}, 0},
  QuarterCase{"close_outside_the_rows_range_widens_it",
    "Date,High,Low,Close\n2024-01-02,11,9,12\n2024-03-28,11,9,8\n", "", {{Q(2024, 1), 12, 8, 8, 0}}, 0},
  QuarterCase{"day_first_dates_by_format",
    "Date,Close\n02/01/2024,10\n28/03/2024,11\n", "DD/MM/YYYY", {{Q(2024, 1), 11, 10, 11, 0}}, 0},
  // Without a format: a day above 12 makes every slash date of the file day first, or month first.
  QuarterCase{"day_first_dates_found",
    "Date,Close\n02/01/2024,10\n28/03/2024,11\n", "", {{Q(2024, 1), 11, 10, 11, 0}}, 0},
  QuarterCase{"month_first_dates_found",
    "Date,Close\n01/02/2024,10\n03/28/2024,11\n", "", {{Q(2024, 1), 11, 10, 11, 0}}, 0},
  QuarterCase{"dotted_dates_found",
    "Date,Close\n02.01.2024,10\n28.03.2024,11\n", "", {{Q(2024, 1), 11, 10, 11, 0}}, 0},
  QuarterCase{"trailing_empty_fields_are_no_extra_fields",
    "Date,Close\n2024-01-02,10,,\n2024-03-28,11,\n", "", {{Q(2024, 1), 11, 10, 11, 0}}, 0},
  QuarterCase{"starts_late_in_its_first_quarter",
    "Date,Close\n2024-01-09,10\n2024-03-28,11\n2024-04-02,10\n2024-06-28,11\n", "", {{Q(2024, 2), 11, 10, 11, 0}}, 0}),
  [](const auto& info) { return std::string(info.param.name); });
// clang-format on

struct DamageCase {
  const char* name;
  std::string text;
  const char* problem;  // the start of the first problem
};

void PrintTo(const DamageCase& c, std::ostream* os) { *os << c.name; }

class PriceDamage : public ::testing::TestWithParam<DamageCase> {};

TEST_P(PriceDamage, NamesTheLineAndWhatIsWrong) {
  const DamageCase& c = GetParam();
  std::vector<std::string> problems;
  prices::ReadPriceFile(c.text, DateFormat{}, problems);
  ASSERT_FALSE(problems.empty());
  // Only the beginning is compared, so a case may leave out the tail of a long message. A message
  // shorter than the expected text fails the comparison, since substr cuts at the end of the
  // string and does not throw.
  EXPECT_EQ(problems[0].substr(0, std::string(c.problem).size()), c.problem) << problems[0];
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Files, PriceDamage, ::testing::Values(
  DamageCase{"empty",            "",                                   "line 1: no header line"},
  DamageCase{"blank_lines_only", "\n \n",                              "line 1: no header line"},
  DamageCase{"header_only",      "Date,Close\n",                       "line 1: no prices after the header"},
  DamageCase{"no_date",          "Day,Close\n2024-01-02,1\n",          "line 1: no Date column"},
  DamageCase{"no_close",         "\n\nDate,Open\n2024-01-02,1\n",      "line 3: no Close column"},
  DamageCase{"high_without_low", "Date,High,Close\n2024-01-02,1,1\n",  "line 1: a High column needs a Low"},
  DamageCase{"bad_date",         "Date,Close\n2024-01-02,1\n2024-02-30,1\n", "line 3: \"2024-02-30\" is not a date"},
  DamageCase{"dashed_day_first",  "Date,Close\n28-03-2024,1\n",
    "line 2: \"28-03-2024\" is not a date in any of the formats tried (YYYY-MM-DD, YYYYMMDD, DD.MM.YYYY, DD/MM/YYYY, "
    "MM/DD/YYYY); another needs the list's dateformat column or --date-format"},
  DamageCase{"slash_dates_either_way", "Date,Close\n01/02/2024,1\n03/02/2024,1\n",
    "line 1: the dates read as DD/MM/YYYY and as MM/DD/YYYY alike (no day above 12)"},
  DamageCase{"slash_dates_both_ways", "Date,Close\n28/03/2024,1\n01/02/2024,1\n03/28/2024,1\n",
    "line 4: a date month first (MM/DD/YYYY), but line 2 is day first (DD/MM/YYYY); one file takes one format"},
  DamageCase{"more_fields_than_the_header", "Date,Close\n2024-01-02,1,2\n", "line 2: 3 fields, but the header has 2"},
  DamageCase{"bad_price",        "Date,Close\n2024-01-02,1.2.3\n",     "line 2: \"1.2.3\" in column close is not a price"},
  DamageCase{"negative_price",   "Date,Close\n2024-01-02,-1\n",        "line 2: \"-1\" in column close is not a price"},
  DamageCase{"infinite_price",   "Date,Close\n2024-01-02,1e999\n",     "line 2: \"1e999\" in column close"},
  DamageCase{"high_below_low",   "Date,High,Low,Close\n2024-01-02,1,2,1\n", "line 2: the high 1 is below the low 2"},
  DamageCase{"bad_pe",           "Date,Close,PE\n2024-01-02,1,x\n",    "line 2: the PE \"x\" is not a number"},
  DamageCase{"same_date_twice",  "Date,Close\n2024-01-02,1\n2024-01-03,1\n2024-01-02,2\n",
                                 "line 4: the date of line 2 again"},
  DamageCase{"unclosed_quote",   "Date,Close\n2024-01-02,\"1\n",       "line 2: a quoted field is not closed"},
  DamageCase{"damaged_header",   "Date,\"Close\"x\n2024-01-02,1\n",    "line 1: text after the closing quote"},
  DamageCase{"lines_ending_in_cr_alone", "Date,Close\r2024-01-02,1\r2024-01-03,1\r",
                                 "line 1: the lines end in a carriage return alone, so the file reads as one line"}),
  [](const auto& info) { return std::string(info.param.name); });
// clang-format on

TEST(PriceDamage, ShowsTenProblemsAndCountsTheRest) {
  // All 25 rows have a bad date. The reader keeps the first ten messages and closes with one line
  // for the other 15, which makes 11 entries.
  std::string text = "Date,Close\n";
  for (int i = 0; i < 25; ++i) text += "bad,1\n";
  std::vector<std::string> problems;
  prices::ReadPriceFile(text, DateFormat{}, problems);
  ASSERT_EQ(problems.size(), 11u);
  EXPECT_EQ(problems.back(), "... and 15 more problems");
  // ProblemCount adds the number inside the closing line to the ordinary entries: 10 + 15 = 25.
  EXPECT_EQ(prices::ProblemCount(problems), 25u);
  // The count has to be found behind a file name and also when the line is no longer the last one:
  // 10 + 15 + 1 = 26.
  problems.back() = "prices/x.csv, " + problems.back();  // as the import names its file
  problems.push_back("list.csv, line 2: one more");
  EXPECT_EQ(prices::ProblemCount(problems), 26u);
}

TEST(Earnings, ReadsDateAndEpsInDateOrder) {
  std::vector<std::string> problems;
  const std::vector<prices::EarningsRow> rows =
      prices::ReadEarningsFile("date,eps\n2024-06-30,0.5\n2024-03-31,-0.25\n2024-09-30,\n", DateFormat{}, problems);
  // The streamed text is evaluated only when the assertion fails, so problems[0] is not touched
  // while the vector is empty.
  ASSERT_TRUE(problems.empty()) << problems[0];
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[0].day, prices::DayNumber({2024, 3, 31}));
  EXPECT_DOUBLE_EQ(rows[0].eps, -0.25);
  // `problems` is known to be empty at this point, so the single entry checked next comes from
  // this call. A missing column is reported once, against the header, and not again for the data
  // row.
  prices::ReadEarningsFile("Date,Profit\n2024-06-30,1\n", DateFormat{}, problems);
  ASSERT_EQ(problems.size(), 1u);
  EXPECT_EQ(problems[0], "line 1: an earnings file needs the columns Date and EPS");
}

}  // namespace
