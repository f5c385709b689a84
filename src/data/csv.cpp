// The CSV reader, one record at a time over the whole text, and the writer.
#include "data/csv.h"

#include <algorithm>

namespace csv {

bool RecordReader::Next(Record& record) {
  if (AtEnd()) return false;
  record.line = line_;
  record.error.clear();
  record.fields.clear();  // keeps the vector's room for the next record
  const size_t start = at_;
  record.fields.emplace_back();
  bool fieldBegun = false;  // a character of the current field has been read
  while (!AtEnd() && !AtLineEnd() && record.error.empty()) {
    const char c = text_[at_];
    if (c == separator_) {
      record.fields.emplace_back();
      fieldBegun = false;
      ++at_;
    } else if (c == '"' && !fieldBegun) {
      QuotedField(record.fields.back(), record.error);
      fieldBegun = true;
    } else if (c == '"') {
      record.error = "a quote inside a field that does not start with one";
    } else {
      // A run of plain characters goes in at once; a lone CR is one of them.
      size_t end = at_ + 1;
      while (end < text_.size() && !EndsPlainRun(text_[end])) ++end;
      record.fields.back().append(text_, at_, end - at_);
      fieldBegun = true;
      at_ = end;
    }
  }
  SkipToLineEnd();  // after a damaged field, reading goes on at the next line
  record.text = text_.substr(start, at_ - start);
  EndLine();
  return true;
}

// LF, CRLF, or a CR that ends the text (a lone CR elsewhere is a character).
bool RecordReader::AtLineEnd() const {
  if (text_[at_] == '\n') return true;
  return text_[at_] == '\r' && (at_ + 1 == text_.size() || text_[at_ + 1] == '\n');
}

// Reads a quoted field from its opening quote to the comma or line end after its
// closing quote; sets `error` when it is damaged.
void RecordReader::QuotedField(std::string& field, std::string& error) {
  ++at_;
  for (;;) {
    if (AtEnd()) {
      error = "a quoted field is not closed";
      return;
    }
    const char c = text_[at_++];
    if (c == '\n') ++line_;
    if (c != '"') {
      field += c;
    } else if (!AtEnd() && text_[at_] == '"') {
      field += '"';
      ++at_;
    } else {
      break;
    }
  }
  if (!AtEnd() && !AtLineEnd() && text_[at_] != separator_) error = "text after the closing quote of a field";
}

void RecordReader::SkipToLineEnd() {
  while (!AtEnd() && !AtLineEnd()) ++at_;
}

void RecordReader::EndLine() {
  if (AtEnd()) return;
  at_ = std::min(text_.size(), at_ + (text_[at_] == '\r' ? 2 : 1));
  ++line_;
}

std::vector<Record> ReadRecords(std::string_view text, char separator) {
  std::vector<Record> records;
  RecordReader reader(text, separator);
  Record record;
  while (reader.Next(record)) records.push_back(record);  // a copy holds just its fields
  return records;
}

std::string Field(std::string_view text) {
  if (text.find_first_of(",\"\r\n") == std::string_view::npos) return std::string(text);
  std::string out = "\"";
  for (char c : text) {
    if (c == '"') out += '"';
    out += c;
  }
  return out + "\"";
}

std::string Row(const std::vector<std::string_view>& fields) {
  std::string out;
  for (size_t i = 0; i < fields.size(); ++i) {
    if (i > 0) out += ',';
    out += Field(fields[i]);
  }
  return out;
}

}  // namespace csv
