// The criteria file VELTRAND.CRI: 48 bytes, no header, the twelve upper limits
// (criterionMax 1..12) then the twelve lower limits (criterionMin 1..12), each
// a signed 16-bit little-endian integer: the one reader and writer, behind the
// CRIT screen's SAVE and REST and veltrand-report. The reader works on a byte
// buffer, so that it can be tested and fuzzed without files, and refuses a file
// of the wrong size or one whose values lie outside their criterion's scale.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "data/vocabulary.h"

namespace criteriafile {

inline constexpr std::string_view kCriteriaFileName = "VELTRAND.CRI";
inline constexpr std::size_t kCriteriaFileSize = 48;  // bytes
inline constexpr int kScaleSpan = 100;                // units from the top of a scale to its bottom

using CriterionValues = std::array<int16_t, vocab::kCriteria + 1>;  // [criterion 1..12]; entry 0 unused

struct CriteriaLimits {
  CriterionValues max{};  // criterionMax 1..12
  CriterionValues min{};  // criterionMin 1..12
};

enum class CriteriaFileProblem {
  none,        // read and every value on its scale
  missing,     // no VELTRAND.CRI in the current directory
  unreadable,  // the file is there but cannot be read
  tooShort,    // fewer than 48 bytes
  tooLong,     // more than 48 bytes
  outOfScale,  // a limit lies outside its criterion's scale
};

struct CriteriaFileResult {
  CriteriaFileProblem problem = CriteriaFileProblem::none;
  int badCriterion = 0;   // outOfScale: the first criterion (1..12) with a value off its scale
  CriteriaLimits limits;  // the values read; meaningful only when problem is none
};

// Decodes the 48 bytes of a criteria file and checks every limit of criterion c
// against scaleStart[c] .. scaleStart[c] + 100.
CriteriaFileResult ReadCriteriaBytes(const uint8_t* data, std::size_t size,
                                     const CriterionValues& scaleStart = vocab::criterionScaleStart);

// The 48 bytes of a criteria file holding `limits`.
std::vector<uint8_t> CriteriaBytes(const CriteriaLimits& limits);

// The current criteria table.
CriteriaLimits CurrentCriteria();
// Puts `limits` into the criteria table.
void ApplyCriteria(const CriteriaLimits& limits);

// Reads VELTRAND.CRI from the current directory.
CriteriaFileResult LoadCriteriaFile();

// Replaces VELTRAND.CRI completely with the current criteria table, or leaves
// the old file as it was; false with the reason in `error` when it could not.
bool SaveCriteriaFile(std::string* error = nullptr);

}  // namespace criteriafile
