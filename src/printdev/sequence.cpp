// Control sequences: the eleven byte runs of the record that frame everything the
// library sends, and their escape language of values in angle brackets.
#include <cctype>

#include "printdev/state.h"

namespace printdev {

namespace {

constexpr int kMaxEscapeText = 7;      // characters between "<" and ">"
constexpr int kMaxSequenceDepth = 16;  // "$n" calls inside each other
constexpr int kMaxSequenceCalls = 256;  // sequences one top-level run may interpret

bool RunSequenceAt(int k);

uint8_t Upper(uint8_t c) { return (c >= 'a' && c <= 'z') ? static_cast<uint8_t>(c - 'a' + 'A') : c; }

// The value an escape letter stands for; other letters give the second character.
uint16_t EscapeValue(uint8_t c1, uint8_t rawSecond) {
  const uint8_t mode = RecordByte(field::graphicsMode);
  const uint8_t pins = RecordByte(field::pinsPerPass);
  switch (c1) {
    case 'B': return state.planeCount;
    case 'C': {
      // A row record without pins has no bytes per column; its columns are its bytes.
      const int perColumn = state.bytesPerColumn + state.padBytes;
      uint16_t columns = static_cast<uint16_t>(perColumn > 0 ? state.lineBytes / perColumn : state.lineBytes);
      if (mode == 'P' || mode == 'F') columns = static_cast<uint16_t>(columns * 8);
      if (mode == 'H') columns = static_cast<uint16_t>(columns * pins);
      return columns;
    }
    case 'H': case 'M': case 'R': return static_cast<uint16_t>(state.horizontalResolution);
    case 'U': case 'V': return static_cast<uint16_t>(state.verticalResolution);
    case 'I': return state.lineIndex;
    case 'N': return static_cast<uint16_t>(state.lineCount * pins);
    case 'P': {
      const int left = state.lineCount - state.lineIndex + 1;
      return static_cast<uint16_t>(pins < left ? pins : left);
    }
    case 'S': return state.lineCount;
    case 'W': return state.lineBytes;
    case 'X': return state.positionX;
    case 'Y': return state.positionY;
    default: return rawSecond;
  }
}

// Sends value in decimal, with leading zeros up to minDigits.
void SendDecimal(uint16_t value, int minDigits) {
  uint8_t digits[5];
  int count = 0;
  do {
    digits[count++] = static_cast<uint8_t>('0' + value % 10);
    value = static_cast<uint16_t>(value / 10);
  } while (value != 0);
  for (int i = count; i < minDigits; ++i) state.outputByte('0');
  while (count > 0) state.outputByte(digits[--count]);
}

// Evaluates the escape text text[0..length); false (code 5) when it is unusable.
bool EvaluateEscape(const uint8_t* text, int length) {
  const uint8_t c1 = length > 0 ? Upper(text[0]) : 0;
  const uint8_t rawSecond = length > 1 ? text[1] : 0;
  const uint8_t c2 = Upper(rawSecond);
  if (c1 == '$') {
    int n = 0;
    for (int i = 1; i < length && std::isdigit(text[i]); ++i) n = n * 10 + (text[i] - '0');
    if (n > 10) {
      SetStatus(ValueNotUsable);
      return false;
    }
    return RunSequenceAt(n);
  }
  const uint16_t value = EscapeValue(c1, rawSecond);
  switch (c2) {
    case 0: case '0': case 'A': SendDecimal(value, 0); return true;
    case '1': case '2': case '3': case '4': case '5': SendDecimal(value, c2 - '0'); return true;
    case 'B':
      if (value > 255) break;
      state.outputByte(static_cast<uint8_t>(value));
      return true;
    case 'C': state.outputByte(c1); return true;
    case 'H':
      state.outputByte(static_cast<uint8_t>(value >> 8));
      state.outputByte(static_cast<uint8_t>(value & 0xFF));
      return true;
    case 'L':
      state.outputByte(static_cast<uint8_t>(value & 0xFF));
      state.outputByte(static_cast<uint8_t>(value >> 8));
      return true;
    default: break;
  }
  SetStatus(ValueNotUsable);
  return false;
}

// Interprets the sequence starting at record offset pos, up to its first 0xFF.
// An escape must close with ">" within 7 characters and before that 0xFF.
bool Interpret(size_t pos) {
  const uint8_t* r = state.record.data();
  while (pos < kRecordSize) {
    const uint8_t byte = r[pos++];
    if (byte == kSequenceEnd) return true;
    if (byte != '<') {
      state.outputByte(byte);
      continue;
    }
    const size_t textStart = pos;
    while (pos < kRecordSize && r[pos] != '>' && r[pos] != kSequenceEnd && pos - textStart <= kMaxEscapeText) ++pos;
    if (pos >= kRecordSize || r[pos] != '>' || pos - textStart > kMaxEscapeText) {
      SetStatus(ValueNotUsable);
      return false;
    }
    if (!EvaluateEscape(r + textStart, static_cast<int>(pos - textStart))) return false;
    ++pos;  // past ">"
  }
  SetStatus(ValueNotUsable);  // no 0xFF before the end of the record
  return false;
}

// Both limits keep a table whose sequences call each other from running forever:
// depth alone would still allow a tree of calls that grows by the power of 16.
bool RunSequenceAt(int k) {
  if (state.sequenceDepth == 0) state.sequenceCalls = 0;
  if (state.sequenceDepth >= kMaxSequenceDepth || ++state.sequenceCalls > kMaxSequenceCalls) {
    SetStatus(ValueNotUsable);
    return false;
  }
  ++state.sequenceDepth;
  const bool ok = Interpret(state.sequenceStart[k]);
  --state.sequenceDepth;
  return ok;
}

}  // namespace

bool RunSequence(int k) {
  if (k < 0 || k >= kSequenceCount) {
    SetStatus(ValueNotUsable);
    return false;
  }
  if (!state.recordLoaded) {
    SetStatus(NoDeviceRegistered);
    return false;
  }
  return RunSequenceAt(k);
}

bool EjectPage() { return RunSequence(sequence::kEject); }
bool SendSpare7() { return RunSequence(sequence::kSpare7); }
bool SendSpare8() { return RunSequence(sequence::kSpare8); }
bool SendSpare9() { return RunSequence(sequence::kSpare9); }

}  // namespace printdev
