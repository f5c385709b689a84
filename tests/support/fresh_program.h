// The fixture of every test that runs the program or one of its screens in the
// test process: each test begins as a new process of the program would, whatever
// an earlier test in the same process left behind.
#pragma once

#include <gtest/gtest.h>

namespace support {

// Puts every part of the program at its start-up value: the headless host, the
// simulated printer ports and the input wait hook cleared, the store, vocabulary,
// criteria and selection reset (testdata::ResetAll), and the engine's, toolkit's
// and screens' own state reset as start-up resets them (app::ResetProgramState).
void StartFresh();

// StartFresh before each test; the host, the ports and the wait hook cleared after it.
class FreshProgram : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;
};

}  // namespace support
