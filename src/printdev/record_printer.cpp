// The printer a device record describes, for the page renderer: its command set
// from the layout, the pins and the record's own control sequences, its grid from
// the record's resolution. The sequences are read here through the record's
// layout and the escape form of their values, apart from the library's encoder.
#include <vector>

#include "printdev/record_printer.h"

#include "printdev/record.h"

namespace printdev {

namespace {

constexpr uint8_t kEsc = 0x1B, kLineFeed = 0x0A;
constexpr int kMaxCallDepth = 16;   // "<$n>" calls inside each other
constexpr int kMaxCalls = 256;      // sequences one expansion may read
constexpr size_t kMaxEscapeText = 7;

// A byte a sequence sends, or a value that an escape ("<...>") makes when the
// library runs it, unknown here.
struct Token {
  bool value = false;
  uint8_t byte = 0;
};

// The sequences the library runs for a print, in the order it sends them: open,
// start of the dump, a line's start and end, end of the dump, eject, close.
constexpr int kPrintOrder[] = {0, 2, 4, 5, 3, 6, 1};

class SequenceReader {
 public:
  explicit SequenceReader(const uint8_t* record) : r_(record) {}

  // The tokens sequence k sends, calls of other sequences read in their place;
  // a damaged sequence ends where the library would stop it.
  std::vector<Token> Expand(int k) {
    std::vector<Token> out;
    calls_ = 0;
    Read(k, 0, out);
    return out;
  }

 private:
  // False where the library would stop the whole run: a call it refuses, an escape
  // not closed in time, a sequence without its end inside the record.
  bool Read(int k, int depth, std::vector<Token>& out) {
    if (k < 0 || k >= printdev::kSequenceCount || depth >= kMaxCallDepth || ++calls_ > kMaxCalls) return false;
    size_t pos = printdev::field::sequenceArea + printdev::ReadWord(r_, printdev::field::sequenceOffsets + 2 * k);
    while (pos < printdev::kRecordSize && r_[pos] != printdev::kSequenceEnd) {
      if (r_[pos] != '<') {
        out.push_back({false, r_[pos++]});
        continue;
      }
      const size_t text = ++pos;
      while (pos < printdev::kRecordSize && r_[pos] != '>' && r_[pos] != printdev::kSequenceEnd &&
             pos - text <= kMaxEscapeText)
        ++pos;
      if (pos >= printdev::kRecordSize || r_[pos] != '>' || pos - text > kMaxEscapeText) return false;
      if (r_[text] == '$') {
        int n = 0;
        for (size_t i = text + 1; i < pos && r_[i] >= '0' && r_[i] <= '9' && n <= printdev::kSequenceCount; ++i)
          n = n * 10 + (r_[i] - '0');
        if (!Read(n, depth + 1, out)) return false;
      } else {
        out.push_back({true, 0});
      }
      ++pos;  // past ">"
    }
    return pos < printdev::kRecordSize;
  }

  const uint8_t* r_;
  int calls_ = 0;
};

// Whether the sequences use commands only the IBM Proprinter has: ESC A n made
// to take effect by ESC 2 before a line feed uses it (an Epson printer sets the
// spacing with ESC A itself, and its ESC 2 would throw that spacing away), or
// ESC 5 0 / ESC 5 1, automatic line feed (ESC 5 is an Epson's end of italics and
// takes no value). An Epson record that restores the spacing with ESC 2 after
// its lines has a line feed between.
bool UsesProprinterCommands(const uint8_t* record) {
  SequenceReader reader(record);
  bool spacingStored = false;  // ESC A seen, no line feed since
  for (int k : kPrintOrder) {
    const std::vector<Token> t = reader.Expand(k);
    size_t i = 0;
    auto literal = [&](size_t at) { return at < t.size() && !t[at].value; };
    while (i < t.size()) {
      const Token token = t[i++];
      if (token.value) continue;
      if (token.byte == kLineFeed) spacingStored = false;
      if (token.byte != kEsc) continue;
      if (!literal(i)) break;  // a command made by an escape: its length is unknown
      const uint8_t command = t[i++].byte;
      bool readOn = true;
      switch (command) {
        case 'A': spacingStored = true; ++i; break;
        case '2':
          if (spacingStored) return true;
          break;
        case '5':
          if (literal(i) && t[i].byte <= 1) return true;
          break;
        case '@': case '0': case '1': break;
        case '3': case 'J': case 'U': case 'r': ++i; break;
        default: readOn = false;  // picture data follows, or a command not known here
      }
      if (!readOn) break;
    }
  }
  return false;
}

}  // namespace

bool PrinterForRecord(const uint8_t* record, pagerender::Printer& printer) {
  using namespace pagerender;
  printer.horizontalDpi = ReadInt16(record, field::horizontalDpi);
  printer.verticalDpi = ReadInt16(record, field::verticalDpi);
  if (LayoutOf(record[field::graphicsMode]) != Layout::Columns)
    printer.language = Language::Pcl;
  else if (record[field::pinsPerPass] > 9)
    printer.language = Language::EscP24;
  else
    printer.language = UsesProprinterCommands(record) ? Language::Proprinter : Language::EscP9;
  return ValidDpi(printer.horizontalDpi) && ValidDpi(printer.verticalDpi);
}

}  // namespace printdev
