// Golden pictures of the screens, in VGA and EGA: the program run on the
// headless host from a small data file through the keys that open the screen,
// its snapshot compared with tests/screens/golden/<name>_<mode>.png.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <tuple>
#include <vector>

#include "tests/screens/page_fixture.h"
#include "tests/screens/stat_fixture.h"
#include "tests/support/fresh_program.h"
#include "tests/support/golden.h"
#include "tests/support/program_fixture.h"
#include "tests/support/scratch.h"

namespace {

struct ScreenCase {
  const char* name;                          // golden picture <name>_vga.png / <name>_ega.png
  std::function<support::Bytes()> dataFile;  // the VELTRAND.DAT the program starts on
  const char* keys;                          // script lines that open and set up the screen
  bool printerTable = false;                 // the delivered VELTRAND.PDT beside it
  const char* portMap = nullptr;             // a VELTRAND.PORTS beside it, when given
};

// Every port mapped, so that the port dialog shows the same targets on every machine.
constexpr const char* kEveryPortMapped =
    "LPT1 = cups:office\nLPT2 = screen.pdf\nLPT3 = ~/Documents/veltrand-{screen}-{n}.pdf\n"
    "COM1 = /dev/no-such-port\nCOM2 = cups-raw:matrix\n";

support::Bytes NumberedStocks() { return fixture::StockFileBytes(fixture::NumberedStocks(30)); }

const std::vector<ScreenCase>& Screens() {
  // clang-format off
  static const std::vector<ScreenCase> cases = {
    {"list",     [] { return fixture::StockFileBytes(fixture::NumberedStocks(80)); },         ""},
    {"crit",     [] { return pagefix::DataFile(pagefix::Stocks(3, pagefix::kBuyBoth)); },    "key f4\n"},
    {"tag",      [] { return pagefix::DataFile(pagefix::Mixed()); },                          "key f7\n"},
    {"page",     [] { return pagefix::DataFile(pagefix::MixedWithSecondBuyer()); },           "key f5\n"},
    {"stat",     statfix::StockFile,                                                          "key f3\n"},
    // Two industries chosen; in EGA the boxes move up with the screen height.
    {"industry", statfix::StockFile,                                  "key f6\nkey pgdn\nkey ctrl-pgdn\n"},
    // The UTIL menu and the printer and port dialogs it opens.
    {"util",     NumberedStocks,                                                              "key f9\n", true},
    {"printers", NumberedStocks,                                                    "key f9\ntype 1\n", true},
    {"ports",    NumberedStocks,                                  "key f9\ntype 2\n", true, kEveryPortMapped},
    // The ACCURACY screen: the grid by MAPE HIGH with the cursor on the current
    // method and window, and by the ratio to NAIVE with the cursor moved.
    {"accuracy",       NumberedStocks,                                              "key f9\ntype 6\n"},
    {"accuracy_naive", NumberedStocks,                      "key f9\ntype 6\nclick 455 54\nkey left\nkey up\n"},
  };
  // clang-format on
  return cases;
}

std::string CaseName(int index, bool ega) { return std::string(Screens()[static_cast<size_t>(index)].name) + (ega ? "_ega" : "_vga"); }

class ScreenGoldenTest : public support::FreshProgram, public ::testing::WithParamInterface<std::tuple<int, bool>> {
 protected:
  support::ScratchDirectory dir_;
};

TEST_P(ScreenGoldenTest, MatchesTheGoldenPicture) {
  const auto [index, ega] = GetParam();
  const ScreenCase& c = Screens()[static_cast<size_t>(index)];
  const std::string name = std::string(c.name) + (ega ? "_ega.png" : "_vga.png");
  dir_.Write("VELTRAND.DAT", c.dataFile());
  if (c.printerTable) dir_.Write("VELTRAND.PDT", support::ReadBytes(VELTRAND_PDT_PATH));
  if (c.portMap) dir_.Write("VELTRAND.PORTS", support::TextBytes(c.portMap));
  const std::string snapshot = dir_.path() + "/" + name;
  const sim::RunResult run = fixture::RunScriptText(std::string(ega ? "mode ega\n" : "") + c.keys + "snap " + snapshot + "\n");
  ASSERT_EQ(run.exitCode, 0) << run.error;
  EXPECT_EQ(golden::CompareWithGolden(snapshot, name), "");
}

INSTANTIATE_TEST_SUITE_P(Screens, ScreenGoldenTest,
                         ::testing::Combine(::testing::Range(0, static_cast<int>(Screens().size())), ::testing::Bool()),
                         [](const auto& info) { return CaseName(std::get<0>(info.param), std::get<1>(info.param)); });

}  // namespace
