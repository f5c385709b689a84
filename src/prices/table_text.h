// The tables that spreadsheets and download sites write: a header line and rows,
// fields separated by a comma, semicolon or tab (whichever the header line holds
// most of), after an optional UTF-8 byte-order mark. Columns are found by name.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "data/csv.h"

namespace prices {

struct Table {
  std::vector<std::string> names;  // the header's names, trimmed and in lower case
  csv::RecordReader rows{{}};      // the records after the header, blank ones included, read one at a time
  char separator = ',';
  int headerLine = 1;              // the line of the header
};

// The table of `text` (which must outlive it), or nothing with a "line N: what" in
// `problems` when the text has no header line or its header line is damaged.
std::optional<Table> ReadTable(std::string_view text, std::vector<std::string>& problems);

// The index of the first column named one of `names`, or -1.
int ColumnOf(const Table& table, std::initializer_list<std::string_view> names);

// The field at `column` of `record` trimmed of blanks, or empty when the record is shorter.
std::string_view FieldAt(const csv::Record& record, int column);

// A record with a field past the header's that is not blank, as a problem:
// "6 fields, but the header has 4"; empty when the record fits its header.
std::string ExtraFields(const csv::Record& record, const Table& table);

// True for a field that stands for no value: empty, null, NaN, N/A or "-".
bool IsMissing(std::string_view field);

// The number of `field` ("12.5", "+3", "1e2"; with a separator other than the
// comma also "12,5"), or nothing when it is no finite number.
std::optional<double> NumberOf(std::string_view field, char separator);

// How many problems `lines` tell of: one a line, and N for the line "... and N more
// problems" (after the name of its file) that Problems adds for those not shown.
size_t ProblemCount(const std::vector<std::string>& lines);

// Collects the problems of one file, keeping at most `kShown` of them.
class Problems {
 public:
  static constexpr int kShown = 10;
  explicit Problems(std::vector<std::string>& out) : out_(out) {}
  ~Problems();
  void Add(int line, const std::string& what);
  bool Any() const { return count_ > 0; }

 private:
  std::vector<std::string>& out_;
  int count_ = 0;
};

}  // namespace prices
