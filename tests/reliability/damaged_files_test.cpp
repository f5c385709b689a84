// Every damaged file of tests/fixtures/damaged read the way the programs read
// it: the main program started on it (and driven to the screen that reads it),
// or veltrand-data import run on it. Each ends in the message the user sees,
// and no file of the directory changes (except a settings file too short to
// hold settings, which is replaced by the defaults after the message).
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <string>
#include <vector>

#include "data/vocabulary.h"
#include "platform/host/headless/headless.h"
#include "printing/printing.h"
#include "tests/reliability/child.h"
#include "tests/support/fresh_program.h"
#include "tests/support/program_fixture.h"
#include "tests/support/scratch.h"

namespace {

using support::Bytes;
using support::Files;

enum class Reader {
  program,     // the main program runs `script`
  stops,       // the main program ends in its message box with the input/output error's code
  restore,     // REST on the criteria screen
  importCsv,   // veltrand-data import FIXTURE VELTRAND.DAT
};

enum class After {
  unchanged,         // every file as it was
  defaultSettings,   // VELTRAND.PRT holds the default settings, the rest as it was
};

struct DamagedCase {
  const char* fixture;              // file of tests/fixtures/damaged
  const char* placedAs;             // its name in the program's directory
  Reader reader;
  std::string script;               // Reader::program: the commands of the run
  std::vector<std::string> shown;   // texts the user sees (screen texts, or error output)
  std::vector<std::string> hidden;  // texts that must not be seen
  After after = After::unchanged;
};

void PrintTo(const DamagedCase& c, std::ostream* os) { *os << c.fixture; }

constexpr const char* kPortSink = "printer.out";  // where the simulated LPT1 writes
constexpr const char* kDatDamaged = "VELTRAND.DAT IS DAMAGED AND CANNOT BE USED.";
constexpr const char* kCriteriaKept = "THE CRITERIA WERE NOT CHANGED.";
const std::string kPrint = std::string("port LPT1 ") + kPortSink + "\nkey F8\n";
const std::string kRestore = "key f4\ntype r\ntype x\n";

// clang-format off
const DamagedCase kCases[] = {
  {"stockdata_short.dat",           "VELTRAND.DAT", Reader::stops,   "key ENTER\n",
   {"Runtime error 100 (disk read error) in file VELTRAND.DAT"}, {}},
  {"stockdata_long.dat",            "VELTRAND.DAT", Reader::program, "",
   {"QUODOR MINING QUO MMT"}, {kDatDamaged}},
  {"stockdata_count_135.dat",       "VELTRAND.DAT", Reader::program, "", {kDatDamaged}, {"QUODOR MINING QUO MMT"}},
  {"stockdata_count_negative.dat",  "VELTRAND.DAT", Reader::program, "", {kDatDamaged}, {"QUODOR MINING QUO MMT"}},
  {"stockdata_quarters_zero.dat",   "VELTRAND.DAT", Reader::program, "", {kDatDamaged}, {"QUODOR MINING QUO MMT"}},
  {"stockdata_quarters_41.dat",     "VELTRAND.DAT", Reader::program, "", {kDatDamaged}, {"QUODOR MINING QUO MMT"}},
  {"stockdata_name_length_255.dat", "VELTRAND.DAT", Reader::program, "",
   {"ABCDEFGHIJKLMNOPQR QUO MMT"}, {kDatDamaged}},
  {"stockdata_zero_prices.dat",     "VELTRAND.DAT", Reader::program, "key F3\n",
   {"QUODOR MINING", "CROSSOVER ERROR"}, {kDatDamaged}},
  {"stockdata_flat_prices.dat",     "VELTRAND.DAT", Reader::program, "key F3\n",
   {"QUODOR MINING", "CROSSOVER ERROR"}, {kDatDamaged}},
  {"printer_bad_check.pdt",         "VELTRAND.PDT", Reader::program, kPrint, {"Invalid device record."}, {}},
  {"printer_no_end_byte.pdt",       "VELTRAND.PDT", Reader::program, kPrint, {"Invalid device record."}, {}},
  {"printer_sequence_cycle.pdt",    "VELTRAND.PDT", Reader::program, kPrint, {"Supplied value not usable."}, {}},
  {"printer_short.pdt",             "VELTRAND.PDT", Reader::program, kPrint, {"File read error."}, {}},
  {"settings_32_bytes.prt",         "VELTRAND.PRT", Reader::program, "key ENTER\n",
   {"VELTRAND.PRT IS DAMAGED.", "DEFAULT PRINTER SETTINGS ARE USED."}, {}, After::defaultSettings},
  {"settings_long.prt",             "VELTRAND.PRT", Reader::program, "",
   {"QUODOR MINING QUO MMT"}, {"VELTRAND.PRT IS DAMAGED."}},
  {"criteria_47_bytes.cri",         "VELTRAND.CRI", Reader::restore, kRestore,
   {"VELTRAND.CRI IS SHORTER THAN 48 BYTES.", kCriteriaKept}, {}},
  {"criteria_49_bytes.cri",         "VELTRAND.CRI", Reader::restore, kRestore,
   {"VELTRAND.CRI IS LONGER THAN 48 BYTES.", kCriteriaKept}, {}},
  {"criteria_out_of_scale.cri",     "VELTRAND.CRI", Reader::restore, kRestore,
   {"VELTRAND.CRI: PE RATIO OUT OF SCALE.", kCriteriaKept}, {}},
  {"import_bad_line.csv",           "in.csv",       Reader::importCsv, "",
   {"in.csv: line 3, field high: \"ten\" is not a number", "nothing written"}, {}},
  {"import_unclosed_quote.csv",     "in.csv",       Reader::importCsv, "",
   {"in.csv: line 2, field count: a quoted field is not closed", "nothing written"}, {}},
};
// clang-format on

std::string Damaged(const std::string& name) { return std::string(VT_DAMAGED_DIR) + "/" + name; }

Bytes DefaultSettingsBytes() { return printerfiles::EncodePrinterSettings(printing::DefaultPrinterSettings()); }

class DamagedFiles : public support::FreshProgram, public ::testing::WithParamInterface<DamagedCase> {
 protected:
  // The directory the programs run in: stock data (the sample as it was when the
  // fixtures were made, so the names shown stay put), the default settings and the
  // delivered printer table, with the damaged file in place of its own kind.
  void Populate(const DamagedCase& c) {
    dir_.Write("VELTRAND.DAT", support::ReadBytes(Damaged("stockdata_long.dat")));
    dir_.Write("VELTRAND.PRT", DefaultSettingsBytes());
    dir_.Write("VELTRAND.PDT", support::ReadBytes(VT_DELIVERED_PDT));
    const Bytes damaged = support::ReadBytes(Damaged(c.fixture));
    ASSERT_FALSE(damaged.empty()) << c.fixture;
    dir_.Write(c.placedAs, damaged);
  }

  // What the user saw: the texts drawn, or the error output.
  std::string Read(const DamagedCase& c) {
    switch (c.reader) {
      case Reader::program:
      case Reader::restore: {
        const sim::RunResult run = fixture::RunScriptText(c.script);
        EXPECT_EQ(run.exitCode, 0) << run.error;
        std::string texts;
        for (const std::string& t : headless::TextsDrawn()) texts += t + "\n";
        return texts;
      }
      case Reader::stops: {
        const reliability::ChildRun run = reliability::RunInChild(
            [&c] { return fixture::RunScriptText(c.script).exitCode; }, false);
        EXPECT_EQ(run.exitCode, 100);
        return run.errorText;
      }
      case Reader::importCsv: {
        const reliability::ChildRun run =
            reliability::RunProgram({VT_DATA_TOOL, "import", c.placedAs, "VELTRAND.DAT"}, false);
        EXPECT_EQ(run.exitCode, 1);
        return run.errorText;
      }
    }
    return "";
  }

  support::ScratchDirectory dir_;
};

bool Contains(const std::string& seen, const std::string& text) {
  // Screen texts are whole lines of `seen`; error output holds its texts inside lines.
  return seen.find(text) != std::string::npos;
}

TEST_P(DamagedFiles, EndInTheirMessageAndChangeNoFile) {
  const DamagedCase& c = GetParam();
  Populate(c);
  Files before = support::Snapshot(dir_.path());
  const std::string seen = Read(c);
  for (const std::string& text : c.shown) EXPECT_TRUE(Contains(seen, text)) << "not seen: " << text << "\n" << seen;
  for (const std::string& text : c.hidden) EXPECT_FALSE(Contains(seen, text)) << "seen: " << text;

  Files after = support::Snapshot(dir_.path());
  after.erase(kPortSink);
  if (c.after == After::defaultSettings) before["VELTRAND.PRT"] = DefaultSettingsBytes();
  EXPECT_EQ(after.size(), before.size());
  for (const auto& [name, bytes] : before) {
    ASSERT_TRUE(after.count(name)) << name << " is gone";
    EXPECT_TRUE(after[name] == bytes) << name << " changed";
  }
  if (c.reader == Reader::restore) {
    const auto max = vocab::criterionMax, min = vocab::criterionMin;
    vocab::SetDefaultCriteria();
    EXPECT_EQ(max, vocab::criterionMax);
    EXPECT_EQ(min, vocab::criterionMin);
  }
}

INSTANTIATE_TEST_SUITE_P(Fixtures, DamagedFiles, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<DamagedCase>& info) {
                           std::string name = info.param.fixture;
                           std::replace_if(name.begin(), name.end(), [](char ch) { return !std::isalnum(ch); }, '_');
                           return name;
                         });

// Every damaged fixture is in the table, so a new one cannot be left untested.
TEST(DamagedFixtures, EveryFileIsInTheTable) {
  for (const auto& entry : std::filesystem::directory_iterator(VT_DAMAGED_DIR)) {
    const std::string name = entry.path().filename().string();
    if (entry.path().extension() == ".py") continue;
    const bool listed = std::any_of(std::begin(kCases), std::end(kCases),
                                    [&name](const DamagedCase& c) { return name == c.fixture; });
    EXPECT_TRUE(listed) << name;
  }
}

}  // namespace
