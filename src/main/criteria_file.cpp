// VELTRAND.CRI reader and writer.
#include "main/criteria_file.h"

#include "main/vocabulary.h"

namespace vocab {

// Converts the criteria bands to and from their file image, both ways using the same offsets:
// criterion k lies at 2(k - 1) and its minimum 24 bytes later, so criterion 12 takes bytes 22-23
// and 46-47.
std::vector<uint8_t> CriteriaToBytes() {
  std::vector<uint8_t> out(kCriteriaFileSize);
  for (int k = 1; k <= kCriteria; ++k) {
    // The unsigned cast keeps the bit pattern of a negative bound: -2 becomes 0xFFFE, stored as FE
    // FF.
    auto max = static_cast<uint16_t>(criterionMax[k]);
    auto min = static_cast<uint16_t>(criterionMin[k]);
    size_t at = static_cast<size_t>(k - 1) * 2;
    out[at] = static_cast<uint8_t>(max & 0xFF);
    out[at + 1] = static_cast<uint8_t>(max >> 8);
    out[24 + at] = static_cast<uint8_t>(min & 0xFF);
    out[24 + at + 1] = static_cast<uint8_t>(min >> 8);
  }
  return out;
}

bool CriteriaFromBytes(std::span<const uint8_t> bytes) {
  if (bytes.size() < static_cast<size_t>(kCriteriaFileSize)) return false;
  for (int k = 1; k <= kCriteria; ++k) {
    size_t at = static_cast<size_t>(k - 1) * 2;
    // Narrowing to int16_t restores the sign, so FE FF reads as -2, not 65534.
    criterionMax[k] = static_cast<int16_t>(bytes[at] | (bytes[at + 1] << 8));
    criterionMin[k] = static_cast<int16_t>(bytes[24 + at] | (bytes[24 + at + 1] << 8));
  }
  return true;
}

}  // namespace vocab
