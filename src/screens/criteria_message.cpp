// The messages of the CRIT screen's REST for each problem of VELTRAND.CRI.
#include "screens/criteria_message.h"

#include "data/vocabulary.h"

namespace screens {

namespace {

using criteriafile::CriteriaFileProblem;

// Holds because RestoreCriteria shows the message and returns before it reaches ApplyCriteria, so
// the limits in force stay as they were.
const std::string kUnchanged = "THE CRITERIA WERE NOT CHANGED.";

}  // namespace

std::array<std::string, 2> CriteriaFileMessage(const criteriafile::CriteriaFileResult& result) {
  switch (result.problem) {
    case CriteriaFileProblem::none: return {"", ""};
    case CriteriaFileProblem::missing:
      return {"UNABLE TO FIND VELTRAND.CRI IN CURRENT DIRECTRY.", "YOU MUST FIRST SAVE A SETTING."};
    case CriteriaFileProblem::unreadable: return {"UNABLE TO READ VELTRAND.CRI.", kUnchanged};
    case CriteriaFileProblem::tooShort: return {"VELTRAND.CRI IS SHORTER THAN 48 BYTES.", kUnchanged};
    case CriteriaFileProblem::tooLong: return {"VELTRAND.CRI IS LONGER THAN 48 BYTES.", kUnchanged};
    case CriteriaFileProblem::outOfScale: {
      // Criteria count from 1, and this number indexes criterionName, so a value outside 1 to
      // kCriteria falls back to 1: a badCriterion of 0 gives the first criterion's name.
      const int c = result.badCriterion >= 1 && result.badCriterion <= vocab::kCriteria ? result.badCriterion : 1;
      return {"VELTRAND.CRI: " + std::string(vocab::criterionName[c]) + " OUT OF SCALE.", kUnchanged};
    }
  }
  // Reached only when the problem matches no case above; it yields the same two empty lines as
  // none.
  return {"", ""};
}

}  // namespace screens
