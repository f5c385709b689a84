// A fixture for the printing tests (and the UTIL screen's and the harness's): the
// whole program run afresh on the headless host in a scratch directory with a
// small VELTRAND.DAT and the delivered printer table, simulated printer ports,
// and events queued before the run.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "printing/printing.h"
#include "tests/support/fresh_program.h"
#include "tests/support/program_fixture.h"

namespace printtest {

// Every pixel of the screen, row by row.
std::vector<uint8_t> ScreenPixels();

// The bytes of a VELTRAND.PRT for this printer, record and port.
std::vector<uint8_t> SettingsFile(const std::string& name, int record, const std::string& port);

class ProgramTest : public support::FreshProgram {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Runs the program until its input is used up; the screen stays as it was.
  // Returns the exit code, or -1 when the program was still waiting.
  int Run(int adapter = 9);

  // Pixels of the screen just before event `n` (from 1) was delivered.
  const std::vector<uint8_t>& ScreenBeforeEvent(size_t n) const;

  bool LoggedText(const std::string& text) const;
  // Texts drawn, in order, whose first characters are `prefix`.
  std::vector<std::string> TextsStartingWith(const std::string& prefix) const;

  void WriteFile(const std::string& name, const std::vector<uint8_t>& bytes) const { scratch_->Write(name, bytes); }
  std::vector<uint8_t> ReadFile(const std::string& name) const;
  void RemoveFile(const std::string& name) const;

 private:
  std::unique_ptr<support::ScratchDirectory> scratch_;
  std::vector<std::vector<uint8_t>> beforeEvent_;  // screen at each wait that delivered an event
};

}  // namespace printtest
