// The CSV reader and writer: fields and records as RFC 4180 has them, damaged
// texts with the line of the damage, and fields that must be quoted to read back.
#include "data/csv.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Fields = std::vector<std::string>;

// The expected result of reading one text. Entry i of lines belongs to entry i of records, so both
// lists must have the same length.
struct ReadCase {
  const char* name;
  std::string text;
  std::vector<Fields> records;
  std::vector<int> lines;  // the line each record starts on
};

// GoogleTest finds this by argument type and prints the case's name in a failure instead of the
// raw bytes of the struct.
void PrintTo(const ReadCase& c, std::ostream* os) { *os << c.name; }

class CsvRead : public ::testing::TestWithParam<ReadCase> {};

// A line end closes a record and does not open another, so "a,b" gives one record with or without
// it. A blank line in the middle is a record with one empty field. A CR counts as part of the line
// end before LF or at the end of the text; elsewhere it is text.
TEST_P(CsvRead, GivesEveryRecordWithItsFieldsAndLine) {
  const ReadCase& c = GetParam();
  const std::vector<csv::Record> records = csv::ReadRecords(c.text);
  // This has to stop the test on a mismatch, since the loop indexes both lists by the same i.
  ASSERT_EQ(records.size(), c.records.size());
  for (size_t i = 0; i < records.size(); ++i) {
    EXPECT_EQ(records[i].error, "") << "record " << i;
    EXPECT_EQ(records[i].fields, c.records[i]) << "record " << i;
    EXPECT_EQ(records[i].line, c.lines[i]) << "record " << i;
  }
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Texts, CsvRead, ::testing::Values(
  ReadCase{"empty",              "",                          {},                                  {}},
  ReadCase{"one_line_no_end",    "a,b",                       {{"a", "b"}},                        {1}},
  ReadCase{"final_line_end",     "a,b\n",                     {{"a", "b"}},                        {1}},
  ReadCase{"crlf",               "a,b\r\nc\r\n",              {{"a", "b"}, {"c"}},                 {1, 2}},
  ReadCase{"empty_fields",       ",,\n",                      {{"", "", ""}},                      {1}},
  ReadCase{"blank_line",         "a\n\nb\n",                  {{"a"}, {""}, {"b"}},                {1, 2, 3}},
  ReadCase{"final_cr",           "a,b\r",                    {{"a", "b"}},                        {1}},
  ReadCase{"lone_cr_is_text",    "a\rb,c\n",                  {{"a\rb", "c"}},                     {1}},
  ReadCase{"quoted_comma",       "\"a,b\",c\n",               {{"a,b", "c"}},                      {1}},
  ReadCase{"doubled_quotes",     "\"\"\"Q\"\" CO\",x\n",      {{"\"Q\" CO", "x"}},                 {1}},
  ReadCase{"empty_quoted",       "\"\",\"\"\n",               {{"", ""}},                          {1}},
  ReadCase{"lf_inside_quotes",   "\"a\nb\",c\nd\n",           {{"a\nb", "c"}, {"d"}},              {1, 3}},
  ReadCase{"crlf_inside_quotes", "\"a\r\nb\"\r\nd",           {{"a\r\nb"}, {"d"}},                 {1, 3}},
  ReadCase{"quoted_last_no_end", "x,\"y\"",                   {{"x", "y"}},                        {1}}),
  [](const auto& info) { return std::string(info.param.name); });
// clang-format on

struct DamageCase {
  const char* name;
  std::string text;
  int line;           // of the damaged record
  const char* error;  // its reason
  // The damaged record is counted too: an ok line, a damaged line and a next line make 3.
  size_t records;     // records read in all
};

void PrintTo(const DamageCase& c, std::ostream* os) { *os << c.name; }

class CsvDamage : public ::testing::TestWithParam<DamageCase> {};

// A damaged record stays in the result, with its error set, and reading goes on at the following
// line.
TEST_P(CsvDamage, NamesTheLineAndReadsOnAtTheNextLine) {
  const DamageCase& c = GetParam();
  const std::vector<csv::Record> records = csv::ReadRecords(c.text);
  ASSERT_EQ(records.size(), c.records);
  size_t damaged = 0;
  for (const csv::Record& r : records) {
    if (r.error.empty()) continue;
    ++damaged;
    EXPECT_EQ(r.line, c.line);
    EXPECT_EQ(r.error, c.error);
  }
  EXPECT_EQ(damaged, 1u);
  // An unclosed quote takes in everything up to the end of the text, so no line is left to read on
  // from. In the first case "more" is part of the damaged record, which is why 2 records are
  // expected and not 3.
  if (std::string(c.error) != "a quoted field is not closed") {
    EXPECT_EQ(records.back().fields, Fields{"next"}) << "the line after the damage is read";
  }
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Texts, CsvDamage, ::testing::Values(
  DamageCase{"unterminated",          "ok\n\"open,field\nmore\n",   2, "a quoted field is not closed", 2},
  DamageCase{"unterminated_at_end",   "ok\nx,\"",                   2, "a quoted field is not closed", 2},
  DamageCase{"stray_quote",           "ok\nab\"c,d\nnext\n",        2, "a quote inside a field that does not start with one", 3},
  DamageCase{"quote_after_blank",     "ok\n \"c\",d\nnext\n",       2, "a quote inside a field that does not start with one", 3},
  DamageCase{"text_after_quote",      "ok\n\"ab\"c,d\nnext\n",      2, "text after the closing quote of a field", 3},
  DamageCase{"damage_after_newline",  "\"a\nb\" x\nnext",           1, "text after the closing quote of a field", 2}),
  [](const auto& info) { return std::string(info.param.name); });
// clang-format on

TEST(CsvWrite, QuotesExactlyTheFieldsThatNeedIt) {
  // Quotes are needed for a comma, a quote, a CR or an LF. Blanks at either end and an empty field
  // are written as they are.
  struct Case {
    std::string field, written;
  };
  // clang-format off
  for (const Case& c : {Case{"PLAIN CO", "PLAIN CO"},
                        Case{"",         ""},
                        Case{"A,B",      "\"A,B\""},
                        Case{"\"Q\" CO", "\"\"\"Q\"\" CO\""},
                        Case{"CR\rX",    "\"CR\rX\""},
                        Case{"LF\nX",    "\"LF\nX\""},
                        Case{" SPACE ",  " SPACE "}}) {
    // clang-format on
    EXPECT_EQ(csv::Field(c.field), c.written) << c.field;
  }
  // The empty last field shows as the trailing comma. Row adds no line end; the caller has to.
  EXPECT_EQ(csv::Row({"a", "b,c", ""}), "a,\"b,c\",");
}

TEST(CsvWrite, RowsReadBackAsTheirFields) {
  // The fields most easily lost on the way: a CR at the end of a field and a field of nothing but
  // CR LF, which would pass for line ends without quotes; a lone quote, written as four quotes;
  // and an empty last field.
  const std::vector<Fields> rows = {{"\"Q\" CO", "A,B", "LINE\nBREAK"}, {"", "CR\r", "\r\n"}, {"\""}, {"x", ""}};
  std::string text;
  // Row takes views, which point into the strings of row; those outlive the call.
  for (const Fields& row : rows) text += csv::Row(std::vector<std::string_view>(row.begin(), row.end())) + "\n";
  const std::vector<csv::Record> records = csv::ReadRecords(text);
  ASSERT_EQ(records.size(), rows.size());
  for (size_t i = 0; i < rows.size(); ++i) {
    EXPECT_EQ(records[i].error, "");
    EXPECT_EQ(records[i].fields, rows[i]);
  }
}

}  // namespace

// Semicolon and tab tables: the separator splits fields, a comma is text, and a
// quoted field may hold the separator.
TEST(CsvRead, TakesTheSeparatorItIsGiven) {
  // An empty records list marks a text that is expected to be damaged.
  struct Case {
    char separator;
    std::string text;
    std::vector<Fields> records;
  };
  // With another separator a comma is plain text: "1,5" stays one field and needs no quotes. A
  // quoted field may hold the separator itself, as "x;y" does.
  const Case cases[] = {
      {';', "a;1,5;\"x;y\"\nb;2\n", {{"a", "1,5", "x;y"}, {"b", "2"}}},
      {'\t', "a\t1,5\t\"x\ty\"\n", {{"a", "1,5", "x\ty"}}},
      {';', "\"a\"x;b\n", {}},
  };
  for (const Case& c : cases) {
    const std::vector<csv::Record> records = csv::ReadRecords(c.text, c.separator);
    // The damaged text still gives one record, which carries the error, so the count is 1 and not
    // 0.
    if (c.records.empty()) {
      ASSERT_EQ(records.size(), 1u);
      EXPECT_EQ(records[0].error, "text after the closing quote of a field");
      continue;
    }
    // The sizes must agree before the loop indexes the expected records.
    ASSERT_EQ(records.size(), c.records.size()) << c.text;
    for (size_t i = 0; i < records.size(); ++i) EXPECT_EQ(records[i].fields, c.records[i]) << c.text;
  }
}
