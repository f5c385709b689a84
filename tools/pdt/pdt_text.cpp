// Parsing and writing the text form of printer tables.
#include "tools/pdt/pdt_text.h"

#include <cstring>
#include <sstream>

#include "printdev/record.h"

namespace pdt {

namespace {

using printdev::kRecordSize;
namespace field = printdev::field;

// ---- lexical pieces ----

int HexDigit(char c) {
  // Both letter cases are accepted: 'B' and 'b' each give 11. Anything else gives -1, which the
  // callers must test before combining two digits into a byte.
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Reads a quoted string at text[pos] (the opening quote); false with a message.
bool Unquote(const std::string& text, size_t& pos, std::string& out, std::string& error) {
  // Steps over the opening quote, so the loop starts at the first character of the text. On
  // success pos ends just past the closing quote, where SplitLine goes on. The bytes are appended
  // to out, which therefore has to be empty at the call.
  ++pos;
  while (pos < text.size() && text[pos] != '"') {
    char c = text[pos++];
    if (c != '\\') {
      out += c;
      continue;
    }
    // A backslash as the last character of the line leaves the loop with pos at the end, so it is
    // reported below as a missing closing quote.
    if (pos >= text.size()) break;
    const char e = text[pos++];
    switch (e) {
      case 'e': out += '\x1b'; break;
      case 'r': out += '\r'; break;
      case 'n': out += '\n'; break;
      case 'f': out += '\f'; break;
      case 't': out += '\t'; break;
      case '\\': out += '\\'; break;
      case '"': out += '"'; break;
      // Exactly two digits are taken, so \x1B2 is the byte 0x1B followed by the character 2. The
      // bounds are tested before each digit because the line may end inside the escape.
      case 'x': {
        const int hi = pos < text.size() ? HexDigit(text[pos]) : -1;
        const int lo = pos + 1 < text.size() ? HexDigit(text[pos + 1]) : -1;
        if (hi < 0 || lo < 0) {
          error = "\\x needs two hexadecimal digits";
          return false;
        }
        out += static_cast<char>(hi * 16 + lo);
        pos += 2;
        break;
      }
      default: error = std::string("unknown escape \\") + e; return false;
    }
  }
  // The loop stops either on the closing quote or at the end of the line; only the second case has
  // pos at the size.
  if (pos >= text.size()) {
    error = "a quoted text has no closing quote";
    return false;
  }
  ++pos;
  return true;
}

// Base 0 lets the source write decimal, 0x hexadecimal or, with a leading 0, octal: 0x1B is 27 and
// 010 is 8. The value may already be overwritten when the function returns false, so callers use
// it only after true.
bool ParseNumber(const std::string& text, long min, long max, long& value, std::string& error) {
  if (text.empty()) {
    error = "a number is missing";
    return false;
  }
  char* end = nullptr;
  // strtol sets errno when the number overflows but never clears it, so a value left by an earlier
  // call would make a good number fail.
  errno = 0;
  value = std::strtol(text.c_str(), &end, 0);
  // The first test catches text after the digits, such as 12x, and text with no digits at all; the
  // second catches numbers too large for a long.
  if (*end != '\0' || errno != 0) {
    error = "\"" + text + "\" is not a number";
    return false;
  }
  if (value < min || value > max) {
    error = text + " is outside " + std::to_string(min) + " to " + std::to_string(max);
    return false;
  }
  return true;
}

// Two digits make one byte, so 1B40 gives 0x1B and 0x40. Empty text is valid and gives no bytes;
// callers that need a certain length check it themselves. After a failure out still holds the
// pairs before the bad one.
bool ParseHex(const std::string& text, std::vector<uint8_t>& out, std::string& error) {
  out.clear();
  if (text.size() % 2 != 0) {
    error = "hexadecimal bytes need an even number of digits";
    return false;
  }
  for (size_t i = 0; i < text.size(); i += 2) {
    const int hi = HexDigit(text[i]), lo = HexDigit(text[i + 1]);
    if (hi < 0 || lo < 0) {
      error = "\"" + text.substr(i, 2) + "\" is not a hexadecimal byte";
      return false;
    }
    out.push_back(static_cast<uint8_t>(hi * 16 + lo));
  }
  return true;
}

// Writes two capital digits a byte with no separators, the form ParseHex reads back.
std::string Hex(const uint8_t* bytes, size_t count) {
  static const char digits[] = "0123456789ABCDEF";
  std::string out;
  for (size_t i = 0; i < count; ++i) {
    out += digits[bytes[i] >> 4];
    out += digits[bytes[i] & 15];
  }
  return out;
}

// One "key = value" line split; the value is unquoted when quoted. Comments start
// with '#' outside quotes.
struct Line {
  std::string key, value;
  // Lets SetField tell mode = "5", the character with code 53, from mode = 5, the number.
  bool quoted = false;
};

// An empty line or a comment returns true with blank set and leaves the key empty, so the caller
// has to look at blank before the key. The carriage return counts as space throughout, because
// getline leaves it on lines that end in CR LF.
bool SplitLine(const std::string& raw, Line& line, bool& blank, std::string& error) {
  size_t pos = 0;
  auto skipSpace = [&] {
    while (pos < raw.size() && (raw[pos] == ' ' || raw[pos] == '\t' || raw[pos] == '\r')) ++pos;
  };
  skipSpace();
  blank = pos >= raw.size() || raw[pos] == '#';
  if (blank) return true;
  const size_t keyStart = pos;
  while (pos < raw.size() && raw[pos] != ' ' && raw[pos] != '\t' && raw[pos] != '=' && raw[pos] != '#' && raw[pos] != '\r') ++pos;
  line.key = raw.substr(keyStart, pos - keyStart);
  skipSpace();
  // The record line has no equals sign. Written as "record = 1" it fails: the sign is taken as the
  // value and the 1 is left over as unexpected text.
  if (line.key == "record") {
    const size_t start = pos;
    while (pos < raw.size() && raw[pos] != '#' && raw[pos] != ' ' && raw[pos] != '\t' && raw[pos] != '\r') ++pos;
    line.value = raw.substr(start, pos - start);
  } else {
    if (pos >= raw.size() || raw[pos] != '=') {
      error = "expected \"" + line.key + " = value\"";
      return false;
    }
    ++pos;
    skipSpace();
    if (pos < raw.size() && raw[pos] == '"') {
      line.quoted = true;
      // Unquote consumes the text up to its closing quote, so a # or a space inside the quotes
      // belongs to the value. Unquoted values end at either one.
      if (!Unquote(raw, pos, line.value, error)) return false;
    } else {
      const size_t start = pos;
      while (pos < raw.size() && raw[pos] != '#' && raw[pos] != ' ' && raw[pos] != '\t' && raw[pos] != '\r') ++pos;
      line.value = raw.substr(start, pos - start);
    }
  }
  skipSpace();
  // Only a comment may follow the value. This refuses an unquoted value of two words instead of
  // dropping the second.
  if (pos < raw.size() && raw[pos] != '#') {
    error = "unexpected text after the value: \"" + raw.substr(pos) + "\"";
    return false;
  }
  return true;
}

// Stores one field of a record; false with a message.
bool SetField(RecordText& r, const Line& line, int lineNumber, std::string& error) {
  // The tables pair each key with a pointer to its member, so one loop range-checks and stores all
  // fields of the same width. A new byte or word field needs a row here and also a place in
  // SameFields, LayOut, DescribeRecord and ListTable.
  struct ByteField {
    const char* key;
    uint8_t RecordText::*member;
  };
  // clang-format off
  static const ByteField kBytes[] = {
    {"bitsPerByte", &RecordText::bitsPerByte}, {"pinsPerPass", &RecordText::pinsPerPass},
    {"headBits",    &RecordText::headBits},    {"reverseBits", &RecordText::reverseBits},
    {"shiftLeft",   &RecordText::shiftLeft},   {"orMask",      &RecordText::orMask},
    {"addValue",    &RecordText::addValue},    {"doubledByte", &RecordText::doubledByte},
  };
  struct WordField {
    const char* key;
    int16_t RecordText::*member;
  };
  static const WordField kWords[] = {
    {"horizontalDpi", &RecordText::horizontalDpi},     {"verticalDpi",   &RecordText::verticalDpi},
    {"horizontalUnits", &RecordText::horizontalUnits}, {"verticalUnits", &RecordText::verticalUnits},
  };
  // clang-format on
  long value = 0;
  // A key given twice in one record keeps its last value. The failing returns use the comma
  // operator: the message is assigned first, then false is returned.
  if (line.key == "name") {
    if (!line.quoted) return error = "the name is written in double quotes", false;
    // The size is taken after the escapes are resolved, so \x1B counts as one byte. LayOut copies
    // the name without checking its length and relies on this limit.
    if (line.value.size() > printdev::kNameSize) return error = "the name is longer than 24 characters", false;
    r.name = line.value;
    return true;
  }
  if (line.key == "mode") {
    if (line.quoted) {
      if (line.value.size() != 1) return error = "mode is one character", false;
      r.graphicsMode = static_cast<uint8_t>(line.value[0]);
      return true;
    }
    if (!ParseNumber(line.value, 0, 255, value, error)) return false;
    r.graphicsMode = static_cast<uint8_t>(value);
    return true;
  }
  for (const ByteField& f : kBytes) {
    if (line.key != f.key) continue;
    if (!ParseNumber(line.value, 0, 255, value, error)) return false;
    r.*f.member = static_cast<uint8_t>(value);
    return true;
  }
  for (const WordField& f : kWords) {
    if (line.key != f.key) continue;
    if (!ParseNumber(line.value, -32768, 32767, value, error)) return false;
    r.*f.member = static_cast<int16_t>(value);
    return true;
  }
  // Any key that begins with seq is settled here and never reaches the unknown field message.
  if (line.key.compare(0, 3, "seq") == 0) {
    long k = -1;
    std::string ignored;
    // Comparing the digits with the number written back leaves one spelling for each sequence:
    // seq01 and seq0x1 parse as 1 but are refused. An empty rest, as in plain seq, fails in
    // ParseNumber.
    if (!ParseNumber(line.key.substr(3), 0, 10, k, ignored) || line.key.substr(3) != std::to_string(k)) {
      return error = "sequences are seq0 to seq10", false;
    }
    if (!line.quoted) return error = "a sequence is written in double quotes", false;
    // DescribeRecord reads a sequence up to the first 0xFF, so one inside the text would cut the
    // sequence short when the table is listed again.
    if (line.value.find('\xFF') != std::string::npos) {
      return error = "0xFF ends a sequence; it cannot be written inside one", false;
    }
    r.sequences[k] = line.value;
    return true;
  }
  if (line.key == "exact") {
    std::vector<uint8_t> bytes;
    if (!ParseHex(line.value, bytes, error)) return false;
    if (bytes.size() != kRecordSize) return error = "exact holds the 444 bytes of the record", false;
    // The bytes are only stored here. BuildRecord compares them with the fields once the whole
    // record is read, so the exact line may stand before or after the other fields.
    r.exact = bytes;
    r.exactLine = lineNumber;
    return true;
  }
  error = "unknown field \"" + line.key + "\"";
  return false;
}

// Compares what a source can edit. The exact bytes and the two line numbers are left out:
// DescribeRecord does not set the line numbers, so including them would make a parsed record
// differ from its own description.
bool SameFields(const RecordText& a, const RecordText& b) {
  return a.name == b.name && a.graphicsMode == b.graphicsMode && a.bitsPerByte == b.bitsPerByte &&
         a.pinsPerPass == b.pinsPerPass && a.headBits == b.headBits && a.horizontalDpi == b.horizontalDpi &&
         a.verticalDpi == b.verticalDpi && a.horizontalUnits == b.horizontalUnits &&
         a.verticalUnits == b.verticalUnits && a.reverseBits == b.reverseBits && a.shiftLeft == b.shiftLeft &&
         a.orMask == b.orMask && a.addValue == b.addValue && a.doubledByte == b.doubledByte &&
         a.sequences == b.sequences;
}

// Words are stored low byte first: 300, which is 0x012C, becomes 2C 01.
void PutWord(std::vector<uint8_t>& r, size_t offset, uint16_t value) {
  r[offset] = static_cast<uint8_t>(value & 0xFF);
  r[offset + 1] = static_cast<uint8_t>(value >> 8);
}

// Lays the record out the builder's way.
bool LayOut(const RecordText& t, std::vector<uint8_t>& r, std::string* error) {
  // Starting from zeros pads a short name and gives unused bytes a fixed value, so the same fields
  // always produce the same record. DescribeRecord depends on that when it compares a rebuilt
  // record with the original.
  r.assign(kRecordSize, 0);
  std::memcpy(r.data(), t.name.data(), t.name.size());
  // The check is computed from the name bytes in the record, so the name has to be copied in
  // first.
  r[field::recordCheck] = printdev::NameCheck(r.data());
  r[field::reverseBits] = t.reverseBits;
  r[field::shiftLeft] = t.shiftLeft;
  r[field::orMask] = t.orMask;
  r[field::addValue] = t.addValue;
  r[field::doubledByte] = t.doubledByte;
  r[field::graphicsMode] = t.graphicsMode;
  r[field::bitsPerByte] = t.bitsPerByte;
  r[field::pinsPerPass] = t.pinsPerPass;
  r[field::headBits] = t.headBits;
  // The cast keeps the bit pattern of a negative value: -1 is stored as FF FF and ReadInt16 gives
  // it back.
  PutWord(r, field::horizontalDpi, static_cast<uint16_t>(t.horizontalDpi));
  PutWord(r, field::verticalDpi, static_cast<uint16_t>(t.verticalDpi));
  PutWord(r, field::horizontalUnits, static_cast<uint16_t>(t.horizontalUnits));
  PutWord(r, field::verticalUnits, static_cast<uint16_t>(t.verticalUnits));
  size_t used = 0;
  for (int k = 0; k < printdev::kSequenceCount; ++k) {
    // Looks for the first earlier sequence with the same bytes. With "AB", "", "AB" the first is
    // stored at offset 0 as 41 42 FF, the second at offset 3 as a lone FF, and the third reuses
    // offset 0, so 4 bytes are used in all.
    int same = -1;
    for (int j = 0; j < k && same < 0; ++j) {
      if (t.sequences[j] == t.sequences[k]) same = j;
    }
    if (same >= 0) {
      r[field::sequenceOffsets + 2 * k] = r[field::sequenceOffsets + 2 * same];
      r[field::sequenceOffsets + 2 * k + 1] = r[field::sequenceOffsets + 2 * same + 1];
      continue;
    }
    const std::string& s = t.sequences[k];
    // The extra 1 is the end byte, so a single sequence can have at most 351 bytes. The test comes
    // before the copy, which would otherwise run past the sequence area.
    if (used + s.size() + 1 > printdev::kSequenceAreaSize) {
      if (error) *error = "the sequences need more than the 352 bytes a record has for them";
      return false;
    }
    // Offsets count from the start of the sequence area, not from the start of the record;
    // DescribeRecord adds the start of the area back.
    PutWord(r, field::sequenceOffsets + 2 * k, static_cast<uint16_t>(used));
    std::memcpy(r.data() + field::sequenceArea + used, s.data(), s.size());
    used += s.size();
    r[field::sequenceArea + used++] = printdev::kSequenceEnd;
  }
  return true;
}

// Plain ASCII from space to tilde, whatever the locale, so the listing contains no raw control or
// high bytes.
bool Printable(uint8_t c) { return c >= 0x20 && c < 0x7F; }

}  // namespace

std::string Quote(const std::string& bytes) {
  static const char digits[] = "0123456789ABCDEF";
  std::string out = "\"";
  // The loop variable is unsigned because c >> 4 indexes digits; a signed char of 0x80 or more
  // would give a negative index. Every other byte gets exactly two digits, so a digit that follows
  // in the text is not taken into the escape by Unquote.
  for (unsigned char c : bytes) {
    switch (c) {
      case 0x1B: out += "\\e"; break;
      case '\r': out += "\\r"; break;
      case '\n': out += "\\n"; break;
      case '\f': out += "\\f"; break;
      case '\t': out += "\\t"; break;
      case '\\': out += "\\\\"; break;
      case '"': out += "\\\""; break;
      default:
        if (Printable(c)) {
          out += static_cast<char>(c);
        } else {
          out += "\\x";
          out += digits[c >> 4];
          out += digits[c & 15];
        }
    }
  }
  return out + "\"";
}

bool ParseSource(const std::string& text, TableText& table, std::string* error) {
  table = TableText{};
  std::istringstream in(text);
  std::string raw;
  int lineNumber = 0;
  // Points into table.records and is taken again after each emplace_back, because growing the
  // vector can move the records.
  RecordText* current = nullptr;
  // Captures lineNumber by reference, so each message carries the number of the line being read at
  // the moment of the failure.
  auto fail = [&](const std::string& message) {
    if (error) *error = std::to_string(lineNumber) + ": " + message;
    return false;
  };
  while (std::getline(in, raw)) {
    ++lineNumber;
    Line line;
    bool blank = false;
    std::string message;
    if (!SplitLine(raw, line, blank, message)) return fail(message);
    if (blank) continue;
    if (line.key == "record") {
      long n = 0;
      if (!ParseNumber(line.value, 1, 32767, n, message)) return fail("record: " + message);
      // Records must be numbered 1, 2, 3 without gaps or repeats, since their place in the file is
      // their number. With two records read, only "record 3" is accepted.
      if (n != static_cast<long>(table.records.size()) + 1) {
        return fail("record " + line.value + " comes where record " + std::to_string(table.records.size() + 1) +
                    " was expected");
      }
      table.records.emplace_back();
      current = &table.records.back();
      current->line = lineNumber;
      continue;
    }
    if (line.key == "trailing") {
      if (!ParseHex(line.value, table.trailing, message)) return fail(message);
      // With 444 bytes or more, the built table would be read back with an additional record in
      // place of trailing bytes.
      if (table.trailing.size() >= kRecordSize) return fail("trailing bytes are fewer than a record");
      continue;
    }
    if (current == nullptr) return fail("\"" + line.key + "\" before the first \"record\" line");
    if (!SetField(*current, line, lineNumber, message)) return fail(message);
  }
  // A source with no record lines also succeeds and leaves the table without records.
  return true;
}

bool BuildRecord(const RecordText& record, std::vector<uint8_t>& bytes, std::string* error) {
  if (!record.exact) return LayOut(record, bytes, error);
  // Describes the exact bytes and compares the result with the fields in the source, so a field
  // edited while the exact line remains is reported rather than silently lost. The exact bytes
  // must be a whole record, which SetField ensures.
  if (!SameFields(record, DescribeRecord(record.exact->data()))) {
    if (error) {
      *error = "line " + std::to_string(record.exactLine) +
               ": the fields do not match the exact bytes of this record; edit the fields and remove the exact line";
    }
    return false;
  }
  bytes = *record.exact;
  return true;
}

bool BuildTable(const TableText& table, std::vector<uint8_t>& bytes, std::string* error) {
  // After a failure bytes holds the records built before the bad one, so the caller should use it
  // only when the result is true.
  bytes.clear();
  for (size_t i = 0; i < table.records.size(); ++i) {
    std::vector<uint8_t> r;
    std::string message;
    if (!BuildRecord(table.records[i], r, &message)) {
      if (error) *error = std::to_string(table.records[i].line) + ": record " + std::to_string(i + 1) + ": " + message;
      return false;
    }
    bytes.insert(bytes.end(), r.begin(), r.end());
  }
  bytes.insert(bytes.end(), table.trailing.begin(), table.trailing.end());
  return true;
}

// Reads kRecordSize bytes from r, so the caller must pass a whole record.
RecordText DescribeRecord(const uint8_t* r) {
  RecordText t;
  size_t nameEnd = printdev::kNameSize;
  while (nameEnd > 0 && r[nameEnd - 1] == 0) --nameEnd;
  t.name.assign(reinterpret_cast<const char*>(r), nameEnd);
  t.graphicsMode = r[field::graphicsMode];
  t.bitsPerByte = r[field::bitsPerByte];
  t.pinsPerPass = r[field::pinsPerPass];
  t.headBits = r[field::headBits];
  t.horizontalDpi = printdev::ReadInt16(r, field::horizontalDpi);
  t.verticalDpi = printdev::ReadInt16(r, field::verticalDpi);
  t.horizontalUnits = printdev::ReadInt16(r, field::horizontalUnits);
  t.verticalUnits = printdev::ReadInt16(r, field::verticalUnits);
  t.reverseBits = r[field::reverseBits];
  t.shiftLeft = r[field::shiftLeft];
  t.orMask = r[field::orMask];
  t.addValue = r[field::addValue];
  t.doubledByte = r[field::doubledByte];
  for (int k = 0; k < printdev::kSequenceCount; ++k) {
    const size_t start = field::sequenceArea + printdev::ReadWord(r, field::sequenceOffsets + 2 * k);
    // The offset is read from the file and can point beyond the record. Such a sequence stays
    // empty, as does one without an end byte, and the comparison at the end then keeps the exact
    // bytes.
    if (start >= kRecordSize) continue;
    const void* end = std::memchr(r + start, printdev::kSequenceEnd, kRecordSize - start);
    if (end == nullptr) continue;
    t.sequences[k].assign(reinterpret_cast<const char*>(r + start), static_cast<const uint8_t*>(end) - (r + start));
  }
  std::vector<uint8_t> rebuilt;
  // Rebuilds the record from the fields just read. Any difference, such as a wrong check byte,
  // equal sequences stored twice or data in an unused byte, means the fields alone cannot give the
  // record back, so all its bytes are kept.
  if (!LayOut(t, rebuilt, nullptr) || std::memcmp(rebuilt.data(), r, kRecordSize) != 0) {
    t.exact = std::vector<uint8_t>(r, r + kRecordSize);
  }
  return t;
}

std::string ListTable(const std::vector<uint8_t>& bytes) {
  std::ostringstream out;
  // Whole records only: 900 bytes are 2 records and a rest of 12, which is written as the trailing
  // line at the end.
  const size_t count = bytes.size() / kRecordSize;
  out << "# Printer table: " << count << " record" << (count == 1 ? "" : "s") << " of 444 bytes.\n";
  for (size_t i = 0; i < count; ++i) {
    const uint8_t* r = bytes.data() + i * kRecordSize;
    const RecordText t = DescribeRecord(r);
    out << "\nrecord " << i + 1 << "\n";
    // Notes on refused records are written as comments, so the listing still parses and builds the
    // same bytes. The casts to int matter because a uint8_t would be printed as a character.
    if (printdev::NameCheck(r) != r[field::recordCheck]) {
      out << "# recordCheck is " << int(r[field::recordCheck]) << " but the name gives " << int(printdev::NameCheck(r))
          << ": the library refuses this record (code 10)\n";
    }
    if (const char* fault = printdev::RecordFault(r)) out << "# " << fault << ": the library refuses this record (code 10)\n";
    out << "  name            = " << Quote(t.name) << "\n";
    // A quote or a backslash would need an escape inside the quotes, so these two are written as
    // numbers like the unprintable modes.
    if (Printable(t.graphicsMode) && t.graphicsMode != '"' && t.graphicsMode != '\\') {
      out << "  mode            = \"" << static_cast<char>(t.graphicsMode) << "\"\n";
    } else {
      out << "  mode            = " << int(t.graphicsMode) << "\n";
    }
    out << "  bitsPerByte     = " << int(t.bitsPerByte) << "\n";
    out << "  pinsPerPass     = " << int(t.pinsPerPass) << "\n";
    out << "  headBits        = " << int(t.headBits) << "\n";
    out << "  horizontalDpi   = " << t.horizontalDpi << "\n";
    out << "  verticalDpi     = " << t.verticalDpi << "\n";
    out << "  horizontalUnits = " << t.horizontalUnits << "\n";
    out << "  verticalUnits   = " << t.verticalUnits << "\n";
    const std::pair<const char*, uint8_t> transforms[] = {{"reverseBits", t.reverseBits}, {"shiftLeft", t.shiftLeft},
                                                          {"orMask", t.orMask},           {"addValue", t.addValue},
                                                          {"doubledByte", t.doubledByte}};
    for (const auto& [key, value] : transforms) {
      // Zero transforms are left out; a parsed record starts with zeros there, so nothing is lost.
      // The padding fills the key to 16 columns to line up the equals signs.
      if (value != 0) out << "  " << key << std::string(16 - std::strlen(key), ' ') << "= " << int(value) << "\n";
    }
    for (int k = 0; k < printdev::kSequenceCount; ++k) {
      const std::string key = "seq" + std::to_string(k);
      out << "  " << key << std::string(16 - key.size(), ' ') << "= " << Quote(t.sequences[k]) << "\n";
    }
    if (t.exact) {
      out << "# This record is not laid out the way build lays records out; its bytes are kept as they are.\n";
      out << "  exact           = " << Hex(t.exact->data(), kRecordSize) << "\n";
    }
  }
  const size_t rest = bytes.size() % kRecordSize;
  if (rest != 0) {
    out << "\n# " << rest << " bytes after the last record make no whole record.\n";
    out << "trailing = " << Hex(bytes.data() + count * kRecordSize, rest) << "\n";
  }
  return out.str();
}

}  // namespace pdt
