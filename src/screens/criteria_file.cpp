// The criteria file VELTRAND.CRI: decoding and checking its 48 bytes, encoding
// the criteria table, and the file operations behind SAVE and REST.
#include "screens/criteria_file.h"

#include <optional>

#include "platform/dos.h"

namespace screens {

namespace {

// Twelve values of two bytes fill 24 bytes, so the minimums start where the maximums end and the
// two blocks make up the 48.
constexpr std::size_t kMaxOffset = 0;   // criterionMax[1..12]
constexpr std::size_t kMinOffset = 24;  // criterionMin[1..12]

// Low byte first; the cast brings back the sign, so FF FF reads as -1.
int16_t ReadInt16(const uint8_t* p) { return static_cast<int16_t>(p[0] | (p[1] << 8)); }

void WriteInt16(std::vector<uint8_t>& out, std::size_t at, int16_t v) {
  // Going through the unsigned type gives negative values their plain bit pattern: -2 is written
  // as FE FF. The buffer must already reach to at + 1.
  const uint16_t u = static_cast<uint16_t>(v);
  out[at] = static_cast<uint8_t>(u & 0xFF);
  out[at + 1] = static_cast<uint8_t>(u >> 8);
}

// Both ends of the scale count as on it.
bool OnScale(int16_t v, int16_t start) { return v >= start && v <= start + kScaleSpan; }

const std::string kUnchanged = "THE CRITERIA WERE NOT CHANGED.";

}  // namespace

// Changes nothing but the result it returns. Both size checks come before the first byte is read,
// so the offsets below stay inside the data.
CriteriaFileResult ReadCriteriaBytes(const uint8_t* data, std::size_t size, const CriterionValues& scaleStart) {
  CriteriaFileResult result;
  if (size < kCriteriaFileSize) {
    result.problem = CriteriaFileProblem::tooShort;
    return result;
  }
  if (size > kCriteriaFileSize) {
    result.problem = CriteriaFileProblem::tooLong;
    return result;
  }
  // Criterion 1 has its maximum at byte 0 and its minimum at byte 24; criterion 12 has them at 22
  // and 46.
  for (int c = 1; c <= vocab::kCriteria; ++c) {
    result.limits.max[c] = ReadInt16(data + kMaxOffset + 2 * (c - 1));
    result.limits.min[c] = ReadInt16(data + kMinOffset + 2 * (c - 1));
  }
  // Stops at the lowest criterion with a limit off its scale. The limits are all decoded by then
  // and stay in the result, so a caller must look at problem before using them.
  for (int c = 1; c <= vocab::kCriteria; ++c) {
    if (!OnScale(result.limits.max[c], scaleStart[c]) || !OnScale(result.limits.min[c], scaleStart[c])) {
      result.problem = CriteriaFileProblem::outOfScale;
      result.badCriterion = c;
      return result;
    }
  }
  return result;
}

// The reverse of ReadCriteriaBytes, with the same offsets and byte order; a change to the layout
// has to be made in both.
std::vector<uint8_t> CriteriaBytes(const CriteriaLimits& limits) {
  std::vector<uint8_t> out(kCriteriaFileSize, 0);
  for (int c = 1; c <= vocab::kCriteria; ++c) {
    WriteInt16(out, kMaxOffset + 2 * (c - 1), limits.max[c]);
    WriteInt16(out, kMinOffset + 2 * (c - 1), limits.min[c]);
  }
  return out;
}

CriteriaLimits CurrentCriteria() {
  CriteriaLimits limits;
  limits.max = vocab::criterionMax;
  limits.min = vocab::criterionMin;
  return limits;
}

// Takes the limits without checking them, so pass only those of a result whose problem is none.
void ApplyCriteria(const CriteriaLimits& limits) {
  vocab::criterionMax = limits.max;
  vocab::criterionMin = limits.min;
}

CriteriaFileResult LoadCriteriaFile() {
  CriteriaFileResult result;
  // Looked for first so that a file never saved gets its own message, apart from one that is there
  // but cannot be read.
  if (!dos::FindFile(kCriteriaFileName)) {
    result.problem = CriteriaFileProblem::missing;
    return result;
  }
  // One byte more than the layout shows a file that is too long.
  const std::optional<std::vector<uint8_t>> bytes = dos::ReadFileStart(kCriteriaFileName, kCriteriaFileSize + 1);
  if (!bytes) {
    result.problem = CriteriaFileProblem::unreadable;
    return result;
  }
  // A longer file arrives here as 49 bytes, which is enough to be reported as too long.
  return ReadCriteriaBytes(bytes->data(), bytes->size());
}

// Saves the table as it stands at the call; success or failure is passed on from the write.
bool SaveCriteriaFile(std::string* error) {
  return dos::WriteWholeFile(kCriteriaFileName, CriteriaBytes(CurrentCriteria()), error);
}

std::array<std::string, 2> CriteriaFileMessage(const CriteriaFileResult& result) {
  switch (result.problem) {
    case CriteriaFileProblem::none: return {"", ""};
    case CriteriaFileProblem::missing:
      return {"UNABLE TO FIND VELTRAND.CRI IN CURRENT DIRECTRY.", "YOU MUST FIRST SAVE A SETTING."};
    case CriteriaFileProblem::unreadable: return {"UNABLE TO READ VELTRAND.CRI.", kUnchanged};
    case CriteriaFileProblem::tooShort: return {"VELTRAND.CRI IS SHORTER THAN 48 BYTES.", kUnchanged};
    case CriteriaFileProblem::tooLong: return {"VELTRAND.CRI IS LONGER THAN 48 BYTES.", kUnchanged};
    case CriteriaFileProblem::outOfScale: {
      // A criterion number outside the table falls back to 1, so the name lookup stays in range.
      const int c = result.badCriterion >= 1 && result.badCriterion <= vocab::kCriteria ? result.badCriterion : 1;
      return {"VELTRAND.CRI: " + std::string(vocab::criterionName[c]) + " OUT OF SCALE.", kUnchanged};
    }
  }
  // Reached only when problem holds none of the values handled above.
  return {"", ""};
}

}  // namespace screens
