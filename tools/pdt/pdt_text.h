// The readable text form of a printer table: parsing a source into records and
// describing a record as text again, so that list then build gives the same bytes.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace pdt {

// One record as the source writes it.
struct RecordText {
  std::string name;  // up to 24 bytes (NUL bytes after the name included; trailing NULs dropped)
  uint8_t graphicsMode = 0;
  uint8_t bitsPerByte = 0, pinsPerPass = 0, headBits = 0;
  int16_t horizontalDpi = 0, verticalDpi = 0, horizontalUnits = 0, verticalUnits = 0;
  uint8_t reverseBits = 0, shiftLeft = 0, orMask = 0, addValue = 0, doubledByte = 0;
  std::array<std::string, 11> sequences{};        // bytes up to (not including) 0xFF
  std::optional<std::vector<uint8_t>> exact;       // all 444 bytes, for a record not in the builder's layout
  int line = 0;                                    // source line of its "record" line
  int exactLine = 0;                               // source line of its "exact" line
};

struct TableText {
  std::vector<RecordText> records;
  std::vector<uint8_t> trailing;  // bytes after the last whole record
};

// Parses a source; false with "LINE: message" in `error`.
bool ParseSource(const std::string& text, TableText& table, std::string* error);

// The 444 bytes of a record: sequences in order, equal sequences sharing their
// bytes, recordCheck computed, zeros in every byte nothing reads. False with a
// message when the record cannot be built (too long, a 0xFF in a sequence, fields
// that disagree with its exact bytes).
bool BuildRecord(const RecordText& record, std::vector<uint8_t>& bytes, std::string* error);
bool BuildTable(const TableText& table, std::vector<uint8_t>& bytes, std::string* error);

// The readable form of a record's bytes (with its exact bytes when building the
// readable form would not give them back).
RecordText DescribeRecord(const uint8_t* bytes);
// The text of a whole table, with comments on records the library would refuse.
std::string ListTable(const std::vector<uint8_t>& bytes);

// Text in double quotes with \e \r \n \f \t \\ \" and \xHH for other bytes.
std::string Quote(const std::string& bytes);

}  // namespace pdt
