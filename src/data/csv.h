// CSV as RFC 4180 has it, the one reader and writer of every tool: records end at
// LF or CRLF (or a CR that ends the text), fields are separated by commas, and a
// field in double quotes may hold commas, CR, LF and quotes (doubled). The writer
// quotes exactly the fields that need it; the tools end each record with LF.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace csv {

// One record of a CSV text.
struct Record {
  int line = 0;                     // the 1-based line the record starts on
  std::string_view text;            // the record as it stands in the text, without its line end
  std::vector<std::string> fields;  // the fields, quotes removed
  std::string error;                // empty, or why the record is damaged (its fields are then incomplete)
};

// Reads the records of a text one at a time into a Record the caller keeps, so
// that reading a text of any length holds one record, not all of them: a blank
// line costs nothing and a record its fields. A quote inside an unquoted field, or
// anything but a comma or the line end after a closing quote, damages its record
// (reading goes on at the next line); a quoted field that is never closed damages
// the last record. A line end at the end of the text starts no record. `separator`
// is the field separator (a comma, or the semicolon or tab some spreadsheets write).
class RecordReader {
 public:
  explicit RecordReader(std::string_view text, char separator = ',') : text_(text), separator_(separator) {}

  // The next record into `record` (its fields' storage is reused); false at the end.
  bool Next(Record& record);

 private:
  bool AtEnd() const { return at_ >= text_.size(); }
  bool EndsPlainRun(char c) const { return c == separator_ || c == '"' || c == '\r' || c == '\n'; }
  bool AtLineEnd() const;
  void QuotedField(std::string& field, std::string& error);
  void SkipToLineEnd();
  void EndLine();

  std::string_view text_;
  char separator_;
  size_t at_ = 0;  // the next character to read
  int line_ = 1;   // the line of text_[at_]
};

// All the records of `text`, read as RecordReader reads them.
std::vector<Record> ReadRecords(std::string_view text, char separator = ',');

// `text` as one field: in double quotes, with its quotes doubled, when it holds a
// comma, a quote, CR or LF; as it is otherwise.
std::string Field(std::string_view text);

// `fields` as one record: each through Field, joined by commas, with no line end.
std::string Row(const std::vector<std::string_view>& fields);

}  // namespace csv
