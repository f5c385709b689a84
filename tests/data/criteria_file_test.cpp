// The criteria file's layout, its size and scale checks, and the save and
// restore through the current directory.
#include <gtest/gtest.h>

#include <filesystem>

#include "data/vocabulary.h"
#include "data/criteria_file.h"
#include "tests/support/scratch.h"

namespace {

using criteriafile::CriteriaFileProblem;

// The criteria live in global variables of vocab, so each test starts from the defaults and puts
// them back afterwards; otherwise limits applied by one test would leak into the next.
class CriteriaFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // This has to run before Distinct, which reads the scale starts.
    vocab::InitVocabulary();
    vocab::SetDefaultCriteria();
  }
  void TearDown() override { vocab::SetDefaultCriteria(); }
};

// Builds limits that pass the scale check and differ between criteria, so that a swapped field
// shows up. Index 0 is not filled, as criteria count from 1. Measured from the start of its scale,
// criterion 1 gets 89 and 1, and criterion 12 gets 78 and 12, so the maximum stays above the
// minimum.
criteriafile::CriteriaLimits Distinct() {
  criteriafile::CriteriaLimits limits;
  for (int c = 1; c <= vocab::kCriteria; ++c) {
    limits.max[c] = static_cast<int16_t>(vocab::criterionScaleStart[c] + 90 - c);
    limits.min[c] = static_cast<int16_t>(vocab::criterionScaleStart[c] + c);
  }
  return limits;
}

TEST_F(CriteriaFileTest, MaximaThenMinimaAsLittleEndianWords) {
  criteriafile::CriteriaLimits limits = Distinct();
  limits.max[1] = 50;    // 0x0032
  limits.min[1] = -50;   // 0xFFCE
  limits.max[12] = 100;  // 0x0064
  limits.min[12] = 7;
  const std::vector<uint8_t> bytes = criteriafile::CriteriaBytes(limits);
  // Twelve maxima and twelve minima of two bytes each. The maximum of criterion c is at 2 * (c -
  // 1) and its minimum at 24 + 2 * (c - 1), so max[12] is at 22, min[1] at 24 and min[12] at 46.
  ASSERT_EQ(bytes.size(), 48u);
  EXPECT_EQ(bytes[0], 0x32);
  EXPECT_EQ(bytes[1], 0x00);
  EXPECT_EQ(bytes[22], 0x64);
  // The low byte comes first: -50 is 0xFFCE and is stored as CE FF.
  EXPECT_EQ(bytes[24], 0xCE);
  EXPECT_EQ(bytes[25], 0xFF);
  EXPECT_EQ(bytes[46], 7);
  const criteriafile::CriteriaFileResult back = criteriafile::ReadCriteriaBytes(bytes.data(), bytes.size());
  EXPECT_EQ(back.problem, CriteriaFileProblem::none);
  EXPECT_EQ(back.limits.max, limits.max);
  EXPECT_EQ(back.limits.min, limits.min);
}

TEST_F(CriteriaFileTest, WrongSizesAndValuesOffTheScaleAreRefused) {
  struct Case {
    const char* what;
    std::size_t size;
    int criterion;  // 0: leave the values alone
    bool lower;     // change criterionMin instead of criterionMax
    int16_t value;
    CriteriaFileProblem problem;
    int badCriterion;
  };
  // clang-format off
  const std::vector<Case> cases = {
    {"empty",                   0, 0,  false, 0,   CriteriaFileProblem::tooShort,   0},
    {"one byte short",         47, 0,  false, 0,   CriteriaFileProblem::tooShort,   0},
    {"one byte long",          49, 0,  false, 0,   CriteriaFileProblem::tooLong,    0},
    {"exact",                  48, 0,  false, 0,   CriteriaFileProblem::none,       0},
    {"top of scale 1",         48, 1,  true,  -50, CriteriaFileProblem::none,       0},
    {"bottom of scale 1",      48, 1,  false, 50,  CriteriaFileProblem::none,       0},
    {"below scale 1",          48, 1,  false, 51,  CriteriaFileProblem::outOfScale, 1},
    {"above scale 3 (min)",    48, 3,  true,  -1,  CriteriaFileProblem::outOfScale, 3},
    {"single value off scale", 48, 10, false, 101, CriteriaFileProblem::outOfScale, 10},
    {"far off, last one",      48, 12, true,  -32768, CriteriaFileProblem::outOfScale, 12},
  };
  // clang-format on
  for (const Case& c : cases) {
    // Each case starts from valid limits, so the one changed value or the size is the sole reason
    // for a refusal.
    criteriafile::CriteriaLimits limits = Distinct();
    // The conditional yields a reference to the chosen array, so the assignment changes limits
    // itself.
    if (c.criterion != 0) (c.lower ? limits.min : limits.max)[c.criterion] = c.value;
    std::vector<uint8_t> bytes = criteriafile::CriteriaBytes(limits);
    // Cuts the 48 bytes down or pads them with zeros to the size of the case.
    bytes.resize(c.size, 0);
    const criteriafile::CriteriaFileResult result = criteriafile::ReadCriteriaBytes(bytes.data(), bytes.size());
    EXPECT_EQ(result.problem, c.problem) << c.what;
    // The criterion is named for outOfScale; the other results leave it at 0.
    EXPECT_EQ(result.badCriterion, c.badCriterion) << c.what;
  }
}

TEST_F(CriteriaFileTest, SaveAndLoadThroughTheCurrentDirectory) {
  support::ScratchDirectory dir;
  // Without a file the answer is missing, which is kept apart from a file that is too short.
  EXPECT_EQ(criteriafile::LoadCriteriaFile().problem, CriteriaFileProblem::missing);
  const criteriafile::CriteriaLimits saved = Distinct();
  // SaveCriteriaFile takes no limits but writes the current ones, so they have to be applied
  // first.
  criteriafile::ApplyCriteria(saved);
  std::string error;
  ASSERT_TRUE(criteriafile::SaveCriteriaFile(&error)) << error;
  EXPECT_EQ(std::filesystem::file_size(dir.path() + "/VELTRAND.CRI"), 48u);
  // Puts other values in memory, so that the limits compared below must have come from the file.
  vocab::SetDefaultCriteria();
  const criteriafile::CriteriaFileResult back = criteriafile::LoadCriteriaFile();
  ASSERT_EQ(back.problem, CriteriaFileProblem::none);
  EXPECT_EQ(back.limits.max, saved.max);
  EXPECT_EQ(back.limits.min, saved.min);
}

// DOS ignores case in file names, while the host's file system may not, so the loader has to find
// the lower-case name as well.
TEST_F(CriteriaFileTest, FileFoundUnderAnotherCaseAsDosWould) {
  support::ScratchDirectory dir;
  dir.Write("veltrand.cri", criteriafile::CriteriaBytes(Distinct()));
  EXPECT_EQ(criteriafile::LoadCriteriaFile().problem, CriteriaFileProblem::none);
}

}  // namespace
