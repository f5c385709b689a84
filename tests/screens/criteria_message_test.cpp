// The CRIT screen's message for each problem of a criteria file REST cannot use.
#include "screens/criteria_message.h"

#include <gtest/gtest.h>

#include <vector>

#include "data/vocabulary.h"

namespace {

using criteriafile::CriteriaFileProblem;

// Checks both message lines word for word for five problems, using results filled in by hand, so
// no criteria file is read and no screen is opened.
TEST(CriteriaFileMessage, NamesTheProblem) {
  struct Case {
    CriteriaFileProblem problem;
    // Only the outOfScale row gives a real criterion: 8 must appear as ROR in the first line. The
    // other rows pass 0, and their texts name no criterion.
    int badCriterion;
    std::string line1, line2;
  };
  // clang-format off
  const std::vector<Case> cases = {
    {CriteriaFileProblem::missing,    0, "UNABLE TO FIND VELTRAND.CRI IN CURRENT DIRECTRY.", "YOU MUST FIRST SAVE A SETTING."},
    {CriteriaFileProblem::tooShort,   0, "VELTRAND.CRI IS SHORTER THAN 48 BYTES.", "THE CRITERIA WERE NOT CHANGED."},
    {CriteriaFileProblem::tooLong,    0, "VELTRAND.CRI IS LONGER THAN 48 BYTES.", "THE CRITERIA WERE NOT CHANGED."},
    {CriteriaFileProblem::outOfScale, 8, "VELTRAND.CRI: VARIABLE ROR OUT OF SCALE.", "THE CRITERIA WERE NOT CHANGED."},
    {CriteriaFileProblem::unreadable, 0, "UNABLE TO READ VELTRAND.CRI.", "THE CRITERIA WERE NOT CHANGED."},
  };
  // clang-format on
  vocab::InitVocabulary();
  for (const Case& c : cases) {
    criteriafile::CriteriaFileResult result;
    result.problem = c.problem;
    result.badCriterion = c.badCriterion;
    const std::array<std::string, 2> lines = screens::CriteriaFileMessage(result);
    // EXPECT rather than ASSERT, so a wrong first line still lets the second line and the
    // remaining rows be checked.
    EXPECT_EQ(lines[0], c.line1);
    EXPECT_EQ(lines[1], c.line2);
  }
}

}  // namespace
