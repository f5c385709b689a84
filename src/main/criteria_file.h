// VELTRAND.CRI: the saved criteria bands, 48 bytes with no header: criterionMax[1..12]
// then criterionMin[1..12], twelve signed 16-bit little-endian integers each.
// The names and scale starts are not stored.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

namespace vocab {

constexpr std::string_view kCriteriaFileName = "VELTRAND.CRI";
constexpr int kCriteriaFileSize = 48;

// The current bands as a 48-byte image.
std::vector<uint8_t> CriteriaToBytes();

// Sets criterionMax and criterionMin from the first 48 bytes of `bytes` (bytes past
// them are ignored), taken as they are. False, and nothing changed, when there are
// fewer than 48 bytes.
bool CriteriaFromBytes(std::span<const uint8_t> bytes);

}  // namespace vocab
