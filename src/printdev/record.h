// Layout of a DeviceRecord (444 bytes, little-endian fields) and the checks a
// record must pass before the library uses it. Shared with the table tool.
#pragma once

#include <cstddef>
#include <cstdint>

namespace printdev {

constexpr size_t kRecordSize = 444;     // bytes of one DeviceRecord
constexpr size_t kNameSize = 24;        // bytes of printerName
constexpr int kSequenceCount = 11;      // control sequences 0..10
constexpr size_t kSequenceAreaSize = 352;
constexpr uint8_t kSequenceEnd = 0xFF;  // ends a control sequence

// Byte offsets of the record's fields.
namespace field {
// clang-format off
constexpr size_t printerName     = 0;   // 24 bytes, NUL-terminated when shorter
constexpr size_t unusedName      = 24;  // 26 bytes nothing reads
constexpr size_t recordCheck     = 50;  // XOR of the name bytes before the first NUL
constexpr size_t reverseBits     = 51;
constexpr size_t shiftLeft       = 52;
constexpr size_t orMask          = 53;
constexpr size_t addValue        = 54;
constexpr size_t doubledByte     = 55;
constexpr size_t graphicsMode    = 56;  // layout letter
constexpr size_t bitsPerByte     = 57;  // 1..8
constexpr size_t pinsPerPass     = 58;
constexpr size_t headBits        = 59;
constexpr size_t horizontalDpi   = 60;  // signed 16-bit
constexpr size_t verticalDpi     = 62;  // signed 16-bit
constexpr size_t horizontalUnits = 64;  // signed 16-bit
constexpr size_t verticalUnits   = 66;  // signed 16-bit
constexpr size_t unusedUnits     = 68;  // 2 bytes nothing reads
constexpr size_t sequenceOffsets = 70;  // 11 unsigned 16-bit offsets into sequenceArea
constexpr size_t sequenceArea    = 92;  // 352 bytes
// clang-format on
}  // namespace field

inline int16_t ReadInt16(const uint8_t* record, size_t offset) {
  return static_cast<int16_t>(record[offset] | (record[offset + 1] << 8));
}
inline uint16_t ReadWord(const uint8_t* record, size_t offset) {
  return static_cast<uint16_t>(record[offset] | (record[offset + 1] << 8));
}

// XOR of the printerName bytes up to the first NUL (at most 24).
uint8_t NameCheck(const uint8_t* record);

// The three layouts chosen by graphicsMode.
enum class Layout { Rows, Columns, ColourRows };
Layout LayoutOf(uint8_t graphicsMode);

// Why a record cannot be used safely (bad bitsPerByte, headBits below pinsPerPass,
// no pins for a column layout, a sequence starting outside sequenceArea or without
// its 0xFF inside the record); nullptr when the record is usable. The name check is
// separate.
const char* RecordFault(const uint8_t* record);

}  // namespace printdev
