// Reading the header and rows of a price, earnings or list file.
#include "prices/table_text.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace prices {

namespace {

// Turns raw text into a Table: ReadTable settles the separator and reads the header at once, and
// the caller then pulls the rows from the table's reader. ColumnOf maps a header name to an index,
// which FieldAt accepts even when it is -1, and NumberOf and IsMissing interpret the field's text.
// Problems limits the messages for one file and sums up the rest when destroyed; ProblemCount
// reads that summary back as a number.
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

// Returns a view into the same characters, so the result lives no longer than the text passed in.
std::string_view Trim(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
  return text;
}

// Changes ASCII letters alone, so the bytes of UTF-8 names stay intact and the locale has no
// influence.
std::string Lower(std::string_view text) {
  std::string out(text);
  for (char& c : out)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return out;
}

bool IsBlank(std::string_view text) { return text.find_first_not_of(" \t") == std::string_view::npos; }

// The separator the first non-blank line holds most of; a comma when it holds none.
char SeparatorOf(std::string_view text) {
  size_t start = 0;
  while (start < text.size()) {
    // The min turns "not found" into the text's end, so a last line without a line feed is
    // examined too.
    size_t end = std::min(text.find('\n', start), text.size());
    std::string_view line = text.substr(start, end - start);
    // An empty line ending in CR LF leaves a lone "\r" here, which IsBlank does not count as
    // blank.
    if (!IsBlank(line) && line != "\r") {
      const auto commas = std::count(line.begin(), line.end(), ',');
      const auto semicolons = std::count(line.begin(), line.end(), ';');
      const auto tabs = std::count(line.begin(), line.end(), '\t');
      // On a tie the comma wins over both others, and the semicolon over the tab: two semicolons,
      // two tabs and no comma give the semicolon.
      if (semicolons > commas && semicolons >= tabs) return ';';
      if (tabs > commas && tabs > semicolons) return '\t';
      return ',';
    }
    start = end + 1;
  }
  return ',';
}

// True for a text whose lines end in CR alone (as old Macintosh programs wrote
// them): a CR inside it and no LF, so that it reads as a single line.
bool EndsLinesInCrAlone(std::string_view text) {
  const size_t cr = text.find('\r');
  // A CR as the very last character does not count, since a single line may end that way.
  return cr != std::string_view::npos && cr + 1 < text.size() && text.find('\n') == std::string_view::npos;
}

constexpr std::string_view kMoreStart = "... and ", kMoreEnd = " more problems";

}  // namespace

Problems::~Problems() {
  // With 13 problems added, ten lines are already out and this one says "... and 3 more problems".
  // A caller that counts the lines must let the object go first.
  if (count_ > kShown) out_.push_back(std::string(kMoreStart) + std::to_string(count_ - kShown) + std::string(kMoreEnd));
}

size_t ProblemCount(const std::vector<std::string>& lines) {
  size_t count = 0;
  for (const std::string& line : lines) {
    // A file name may stand before the marker, so it is searched for, from the end. "a.csv: ...
    // and 3 more problems" counts as 3; a line whose middle part is not wholly a number counts as
    // 1.
    const size_t start = line.rfind(kMoreStart);
    size_t more = 0;
    if (start != std::string::npos && line.ends_with(kMoreEnd)) {
      const std::string_view digits =
          std::string_view(line).substr(start + kMoreStart.size(), line.size() - kMoreEnd.size() - start - kMoreStart.size());
      const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), more);
      if (error != std::errc() || end != digits.data() + digits.size()) more = 0;
    }
    count += more > 0 ? more : 1;
  }
  return count;
}

void Problems::Add(int line, const std::string& what) {
  // The count goes on past the limit because the destructor needs the total.
  if (++count_ <= kShown) out_.push_back("line " + std::to_string(line) + ": " + what);
}

std::optional<Table> ReadTable(std::string_view text, std::vector<std::string>& problems) {
  // Left in place, the mark would become part of the first column's name and that column would not
  // be found.
  if (text.starts_with(kByteOrderMark)) text.remove_prefix(kByteOrderMark.size());
  if (EndsLinesInCrAlone(text)) {
    problems.push_back("line 1: the lines end in a carriage return alone, so the file reads as one line; "
                       "save it with line feeds (LF or CR LF)");
    return std::nullopt;
  }
  Table table;
  table.separator = SeparatorOf(text);
  table.rows = csv::RecordReader(text, table.separator);
  csv::Record header;
  bool found = false;
  while (!found && table.rows.Next(header)) found = !IsBlank(header.text);
  if (!found) {
    problems.push_back("line 1: no header line");
    return std::nullopt;
  }
  // A damaged header ends the reading, since no column could be located; damaged rows are left for
  // the caller to judge by their own error.
  if (!header.error.empty()) {
    problems.push_back("line " + std::to_string(header.line) + ": " + header.error);
    return std::nullopt;
  }
  table.headerLine = header.line;
  for (const std::string& name : header.fields) table.names.push_back(Lower(Trim(name)));
  return table;
}

int ColumnOf(const Table& table, std::initializer_list<std::string_view> names) {
  // The order of `names` decides before the order of the columns: an earlier spelling wins even if
  // a later one stands further left. The comparison is exact, so callers pass lower-case names.
  for (std::string_view name : names) {
    auto found = std::find(table.names.begin(), table.names.end(), name);
    if (found != table.names.end()) return static_cast<int>(found - table.names.begin());
  }
  return -1;
}

std::string_view FieldAt(const csv::Record& record, int column) {
  // The negative test must precede the cast, which would turn -1 into a huge index.
  if (column < 0 || static_cast<size_t>(column) >= record.fields.size()) return {};
  return Trim(record.fields[static_cast<size_t>(column)]);
}

std::string ExtraFields(const csv::Record& record, const Table& table) {
  // Trailing blank fields are forgiven: "a,b,c,d,," fits a header of four names.
  size_t last = record.fields.size();
  while (last > table.names.size() && Trim(record.fields[last - 1]).empty()) --last;
  if (last <= table.names.size()) return {};
  return std::to_string(record.fields.size()) + " fields, but the header has " + std::to_string(table.names.size());
}

bool IsMissing(std::string_view field) {
  field = Trim(field);
  // Folds the field's letters but not the word's, so the words below must be in lower case.
  auto is = [&](std::string_view word) {
    return field.size() == word.size() && std::equal(field.begin(), field.end(), word.begin(), [](char a, char b) {
             return (a >= 'A' && a <= 'Z' ? static_cast<char>(a - 'A' + 'a') : a) == b;
           });
  };
  return field.empty() || is("null") || is("nan") || is("n/a") || is("-");
}

std::optional<double> NumberOf(std::string_view field, char separator) {
  field = Trim(field);
  // from_chars does not accept a leading plus sign.
  if (field.starts_with('+')) field.remove_prefix(1);
  std::string decimalPoint;  // a copy only for a decimal comma
  // "12,5" becomes "12.5" when commas do not separate fields. A text with a point as well, such as
  // "1,234.5", is left alone and then refused at its comma.
  if (separator != ',' && std::count(field.begin(), field.end(), ',') == 1 && field.find('.') == std::string_view::npos) {
    decimalPoint.assign(field);
    std::replace(decimalPoint.begin(), decimalPoint.end(), ',', '.');
    field = decimalPoint;
  }
  double value = 0;
  auto [end, ec] = std::from_chars(field.data(), field.data() + field.size(), value);
  // The whole field must be used up, which refuses "12abc"; the finite test is needed because
  // from_chars accepts "inf" and "nan".
  if (field.empty() || ec != std::errc() || end != field.data() + field.size() || !std::isfinite(value))
    return std::nullopt;
  return value;
}

}  // namespace prices
