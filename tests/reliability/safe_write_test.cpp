// Writes that fail leave the old file byte for byte as it was. Every file the
// programs write in place is written while no file may grow (as on a full
// disk): the failure is reported and the directory is exactly as before, with
// no temporary file left behind. The same write with room succeeds, so the
// failure is the full disk's. A printer stream to a device that fails reports
// the write error.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "installer/copyfile.h"
#include "installer/installer.h"
#include "installer/settings.h"
#include "data/vocabulary.h"
#include "platform/host/headless/headless.h"
#include "printing/printing.h"
#include "data/criteria_file.h"
#include "tests/reliability/child.h"
#include "tests/support/fresh_program.h"
#include "tests/support/program_fixture.h"
#include "tests/support/pseudo_terminal.h"
#include "tests/support/scratch.h"

namespace {

using support::Bytes;
using support::Files;

constexpr const char* kSmallCsv =
    "symbol,name,industry,quarter_index,year_fraction,high,low,close,pe\n"
    "ABC,ABC CORP,CHM,1,1980.00,10.5,9.25,10,12\n";

// Reports a failed write the way the caller would: the reason on standard error, exit code 1.
int Report(bool ok, const std::string& error) {
  if (ok) return 0;
  std::fputs(error.c_str(), stderr);
  return 1;
}

// Becomes the program `argv[0]` (in the child process of the write).
int Exec(std::vector<std::string> argv) {
  std::vector<char*> args;
  for (std::string& a : argv) args.push_back(a.data());
  args.push_back(nullptr);
  ::execv(args[0], args.data());
  return 127;
}

struct WriteCase {
  const char* what;
  const char* file;                 // the file written in place
  std::function<int()> write;       // the write, run in a child process; its exit code
  int failureCode;                  // exit code when the disk is full
  const char* failureText;          // in the error output when the disk is full
};

void PrintTo(const WriteCase& c, std::ostream* os) { *os << c.what; }

// clang-format off
const WriteCase kWrites[] = {
  {"criteria file", "VELTRAND.CRI", [] {
     vocab::InitVocabulary();
     vocab::SetDefaultCriteria();
     std::string error;
     return Report(criteriafile::SaveCriteriaFile(&error), error);
   }, 1, "File too large"},
  {"main program settings", "VELTRAND.PRT", [] {
     printing::state.settings = printing::DefaultPrinterSettings();
     headless::QueueChar('x');  // closes the message that comes before the error stop
     printing::SavePrinterSettings();
     return 0;
   }, 101, "Runtime error 101 (disk write error) in file VELTRAND.PRT"},
  {"installer settings", "VELTRAND.PRT", [] {
     installer::state.settings = installer::DefaultInstallerSettings();
     std::string error;
     return Report(installer::SaveInstallerSettings(&error), error);
   }, 1, "File too large"},
  {"installer copy", "VELTRAND.EXE", [] {
     std::string error;
     return Report(installer::CopyReplacing("source/VELTRAND.EXE", "VELTRAND.EXE", &error), error);
   }, 1, "File too large"},
  {"veltrand-data import", "OUT.DAT", [] {
     return Exec({VT_DATA_TOOL, "import", "in.csv", "OUT.DAT"});
   }, 1, "cannot write OUT.DAT"},
  {"veltrand-pdt build", "OUT.PDT", [] {
     return Exec({VT_PDT_TOOL, "build", VT_PDT_SOURCE, "OUT.PDT"});
   }, 1, "cannot write OUT.PDT"},
};
// clang-format on

class SafeWrites : public ::testing::TestWithParam<WriteCase> {
 protected:
  support::ScratchDirectory dir_;
};

TEST_P(SafeWrites, FullDiskKeepsTheOldFile) {
  const WriteCase& c = GetParam();
  const Bytes old = support::TextBytes("the old contents, which must survive\n");
  dir_.Write(c.file, old);
  dir_.Write("in.csv", support::TextBytes(kSmallCsv));
  std::filesystem::create_directory("source");
  support::WriteBytes("source/VELTRAND.EXE", Bytes(3000, 0x4D));
  const Files before = support::Snapshot(dir_.path());

  const reliability::ChildRun full = reliability::RunInChild(c.write, true);
  EXPECT_EQ(full.exitCode, c.failureCode) << full.errorText;
  EXPECT_NE(full.errorText.find(c.failureText), std::string::npos) << full.errorText;
  EXPECT_TRUE(support::Snapshot(dir_.path()) == before) << "a file changed or was left behind";

  const reliability::ChildRun room = reliability::RunInChild(c.write, false);
  EXPECT_EQ(room.exitCode, 0) << room.errorText;
  const Files after = support::Snapshot(dir_.path());
  EXPECT_EQ(after.size(), before.size()) << "a temporary file was left behind";
  ASSERT_TRUE(after.count(c.file));
  EXPECT_FALSE(after.at(c.file) == old);
}

INSTANTIATE_TEST_SUITE_P(Writers, SafeWrites, ::testing::ValuesIn(kWrites),
                         [](const ::testing::TestParamInfo<WriteCase>& info) {
                           std::string name = info.param.what;
                           for (char& ch : name) ch = std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_';
                           return name;
                         });

// F8 with LPT1 on a printer that stops taking data (a pseudo-terminal nobody
// reads): after the printer's 30 seconds the user is told of the write error, the
// eject and close do not wait again, and printing never looks like a success.
class PrinterStream : public support::FreshProgram {};

TEST_F(PrinterStream, StalledPrinterReportsTheWriteErrorOnce) {
  testpty::PseudoTerminal pty;
  ASSERT_TRUE(pty.ok());
  support::ScratchDirectory dir;
  dir.Write("VELTRAND.DAT", support::ReadBytes(VT_SAMPLE_DAT));
  dir.Write("VELTRAND.PRT", printerfiles::EncodePrinterSettings(printing::DefaultPrinterSettings()));
  dir.Write("VELTRAND.PDT", support::ReadBytes(VT_DELIVERED_PDT));
  dir.Write("VELTRAND.PORTS", support::TextBytes("LPT1 = " + pty.slavePath() + "\n"));
  const sim::RunResult run = fixture::RunScriptText("key F8\nkey ENTER\n");
  EXPECT_EQ(run.exitCode, 0) << run.error;
  const std::vector<std::string> texts = headless::TextsDrawn();
  EXPECT_EQ(std::count(texts.begin(), texts.end(), "File/Printer write error"), 1);
  EXPECT_EQ(std::find(texts.begin(), texts.end(), " 100%"), texts.end());
  const uint64_t seconds = headless::VirtualMilliseconds() / 1000;
  EXPECT_GE(seconds, 30u);
  EXPECT_LT(seconds, 60u);  // one stall of the print, not one for each of dump, eject and close
}

}  // namespace
