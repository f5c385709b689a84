// The criteria file VELTRAND.CRI: decoding and checking its 48 bytes, encoding
// the criteria table, and reading and replacing the file.
#include "data/criteria_file.h"

#include <optional>

#include "data/little_endian.h"
#include "platform/dos/dos.h"

namespace criteriafile {

namespace {

// Moves the criteria limits between the global table in vocab, a CriteriaLimits value and the
// 48-byte file image. Loading checks the size, decodes, then checks the scales, and only returns a
// result; the table changes when the caller passes those limits to ApplyCriteria, which makes no
// checks itself. Saving runs the other way, from CurrentCriteria through CriteriaBytes. Reader and
// writer share the two offsets below, which keeps them inverse to each other.
constexpr std::size_t kMaxOffset = 0;   // criterionMax[1..12]
constexpr std::size_t kMinOffset = 24;  // criterionMin[1..12]

// Both ends count: a scale starting at 50 takes 50 to 150. The sum is computed as int, so a start
// near the int16_t limit cannot wrap.
bool OnScale(int16_t v, int16_t start) { return v >= start && v <= start + kScaleSpan; }

}  // namespace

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
  for (int c = 1; c <= vocab::kCriteria; ++c) {
    // Criterion 1 sits at the start of each block; criterion 12 has its maximum at byte 22 and its
    // minimum at byte 46, the last two bytes.
    result.limits.max[c] = le::Int16At(data + kMaxOffset + 2 * (c - 1));
    result.limits.min[c] = le::Int16At(data + kMinOffset + 2 * (c - 1));
  }
  for (int c = 1; c <= vocab::kCriteria; ++c) {
    if (!OnScale(result.limits.max[c], scaleStart[c]) || !OnScale(result.limits.min[c], scaleStart[c])) {
      result.problem = CriteriaFileProblem::outOfScale;
      result.badCriterion = c;
      return result;
    }
  }
  return result;
}

std::vector<uint8_t> CriteriaBytes(const CriteriaLimits& limits) {
  std::vector<uint8_t> out(kCriteriaFileSize, 0);
  for (int c = 1; c <= vocab::kCriteria; ++c) {
    le::PutInt16(&out[kMaxOffset + 2 * (c - 1)], limits.max[c]);
    le::PutInt16(&out[kMinOffset + 2 * (c - 1)], limits.min[c]);
  }
  return out;
}

CriteriaLimits CurrentCriteria() {
  CriteriaLimits limits;
  limits.max = vocab::criterionMax;
  limits.min = vocab::criterionMin;
  return limits;
}

void ApplyCriteria(const CriteriaLimits& limits) {
  vocab::criterionMax = limits.max;
  vocab::criterionMin = limits.min;
}

CriteriaFileResult LoadCriteriaFile() {
  CriteriaFileResult result;
  // Asked first so that an absent file is reported as missing, not as unreadable.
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
  return ReadCriteriaBytes(bytes->data(), bytes->size());
}

bool SaveCriteriaFile(std::string* error) {
  return dos::WriteWholeFile(kCriteriaFileName, CriteriaBytes(CurrentCriteria()), error);
}

}  // namespace criteriafile
