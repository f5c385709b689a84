// The input/output error stop: clean-up hook first, message on standard error,
// the error code as exit code.
#include "data/runtime_error.h"

#include <gtest/gtest.h>

#include <cstdio>

namespace {

void CloseGraphStandIn() { std::fprintf(stderr, "graphics closed\n"); }

TEST(RunTimeError, MessageNamesTheFileAndTheError) {
  EXPECT_EQ(rtl::ErrorMessage(100, "VELTRAND.DAT"), "Runtime error 100 (disk read error) in file VELTRAND.DAT");
  EXPECT_EQ(rtl::ErrorText(101), "disk write error");
  EXPECT_EQ(rtl::ErrorText(999), "input/output error");
}

TEST(RunTimeErrorDeathTest, RunsTheHookThenStopsWithTheCode) {
  rtl::SetCleanupHook(CloseGraphStandIn);
  EXPECT_EXIT(rtl::RunTimeError(100, "VELTRAND.DAT"), testing::ExitedWithCode(100),
              "graphics closed\nRuntime error 100 \\(disk read error\\) in file VELTRAND.DAT");
  rtl::SetCleanupHook(nullptr);
  EXPECT_EXIT(rtl::RunTimeError(1000, "X.CRI"), testing::ExitedWithCode(1), "Runtime error 1000");
}

}  // namespace
