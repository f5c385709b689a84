// Reading the list file and the files it names.
#include "prices/stock_list.h"

#include <utility>

#include "platform/dos/run_files.h"
#include "prices/calendar.h"
#include "prices/table_text.h"

namespace prices {

namespace {

// Turns the text of a list file into ListEntry rows and loads files for callers under a size
// limit. ReadList finds the columns by name once, then pulls records one by one; a faulty record
// is reported with its line and skipped, so one run shows several mistakes. PathBeside resolves a
// file name against the path it was listed in, and ReadTextFile loads the result.
constexpr size_t kLargestFile = 256 * dos::kMegabyte;  // far above ten years of daily rows

// The header's names as a list of them.
std::string HeaderText(const Table& table) {
  std::string text;
  for (const std::string& name : table.names) text += (text.empty() ? "" : ",") + name;
  return text;
}

}  // namespace

std::vector<ListEntry> ReadList(std::string_view text, std::vector<std::string>& problems) {
  std::vector<ListEntry> entries;
  std::optional<Table> table = ReadTable(text, problems);
  if (!table) return entries;
  // Adds its closing "... more problems" line when it is destroyed, that is, on return from here.
  Problems found(problems);
  const int file = ColumnOf(*table, {"file"}), symbol = ColumnOf(*table, {"symbol"}), name = ColumnOf(*table, {"name"}),
            industry = ColumnOf(*table, {"industry"}), earnings = ColumnOf(*table, {"earnings"}),
            split = ColumnOf(*table, {"split"}), dateFormat = ColumnOf(*table, {"dateformat", "date format", "date_format"});
  if (file < 0 || symbol < 0 || name < 0 || industry < 0) {
    found.Add(table->headerLine,
              "the list needs the header file,symbol,name,industry (and may add earnings,split,dateformat)");
    return entries;
  }
  csv::Record r;
  while (table->rows.Next(r)) {
    if (!r.error.empty()) {
      found.Add(r.line, r.error);
      continue;
    }
    // Both separators are in the set whichever the file uses, so a spreadsheet's empty row such as
    // ",,," is skipped without a problem.
    if (r.text.find_first_not_of(" \t,;") == std::string_view::npos) continue;
    // A field past the header would be lost (a split factor after an empty earnings field, say).
    if (const std::string extra = ExtraFields(r, *table); !extra.empty()) {
      found.Add(r.line, extra + ": " + HeaderText(*table) + "; add the missing column names to the header");
      continue;
    }
    // An absent optional column has index -1, for which FieldAt gives an empty field. The copies
    // are needed because the views point into r, which the next read reuses.
    ListEntry e{r.line, std::string(FieldAt(r, file)), std::string(FieldAt(r, symbol)), std::string(FieldAt(r, name)),
                std::string(FieldAt(r, industry)), std::string(FieldAt(r, earnings)), 1, {}};
    if (e.file.empty()) {
      found.Add(r.line, "no price file in the file column");
      continue;
    }
    if (!FieldAt(r, split).empty()) {
      // Passing the separator lets a semicolon list write "2,5" for 2.5.
      std::optional<double> factor = NumberOf(FieldAt(r, split), table->separator);
      if (!factor || *factor <= 0 || *factor > kLargestSplit) {
        found.Add(r.line, "the split factor \"" + std::string(FieldAt(r, split)) + "\" is not a number above 0");
        continue;
      }
      e.split = *factor;
    }
    if (!FieldAt(r, dateFormat).empty()) {
      std::string error;
      if (!ParseDateFormat(FieldAt(r, dateFormat), error)) {
        found.Add(r.line, error);
        continue;
      }
      e.dateFormat = std::string(FieldAt(r, dateFormat));
    }
    entries.push_back(std::move(e));
  }
  return entries;
}

std::string PathBeside(const std::string& path, const std::string& file) {
  // "lists/all.csv" with "abc.csv" gives "lists/abc.csv"; a path without a slash leaves the file
  // name unchanged.
  if (file.starts_with('/')) return file;
  const size_t slash = path.rfind('/');
  return slash == std::string::npos ? file : path.substr(0, slash + 1) + file;
}

bool ReadTextFile(const std::string& path, std::string& text, std::string& error) {
  dos::BoundedRead read = dos::ReadBounded(path, kLargestFile);
  // On failure `text` keeps its old content.
  if (!read.text) return error = read.reason, false;
  text = std::move(*read.text);
  return true;
}

}  // namespace prices
