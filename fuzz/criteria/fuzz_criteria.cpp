// Fuzz target for VELTRAND.CRI: the one reader with its checks, and the
// criteria screen's message. A file taken must write back as its own 48 bytes, with
// every limit on its criterion's scale; a refused one has a message.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "common/require.h"
#include "data/vocabulary.h"
#include "data/criteria_file.h"
#include "screens/criteria_message.h"

using fuzzdata::Require;

namespace {

bool SameStart(const std::vector<uint8_t>& image, const uint8_t* data, size_t size) {
  return size >= image.size() && std::memcmp(image.data(), data, image.size()) == 0;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  vocab::InitVocabulary();
  vocab::SetDefaultCriteria();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const criteriafile::CriteriaFileResult r = criteriafile::ReadCriteriaBytes(size ? data : nullptr, size);
  const auto lines = screens::CriteriaFileMessage(r);
  if (r.problem == criteriafile::CriteriaFileProblem::none) {
    Require(size == criteriafile::kCriteriaFileSize);
    Require(lines[0].empty() && lines[1].empty());
    Require(SameStart(criteriafile::CriteriaBytes(r.limits), data, size));
    for (int c = 1; c <= vocab::kCriteria; ++c) {
      const int top = vocab::criterionScaleStart[c];
      for (int v : {r.limits.min[c], r.limits.max[c]}) Require(v >= top && v <= top + criteriafile::kScaleSpan);
    }
  } else {
    Require(!lines[0].empty());
    if (r.problem == criteriafile::CriteriaFileProblem::outOfScale)
      Require(r.badCriterion >= 1 && r.badCriterion <= vocab::kCriteria);
  }
  return 0;
}
