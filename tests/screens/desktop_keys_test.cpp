// What today's keyboards and mice add, in VGA and EGA: a step of the mouse
// wheel is PgUp or PgDn where those page (LIST, PLOT, STAT, PAGE) and nothing
// elsewhere (INDS, whose PgUp and PgDn choose an industry); Home and End go to
// the first and the last selected stock on LIST, PLOT and STAT; Esc leaves the
// colour-set dialog with the colours it found. Each case compares the screen
// with the screen after input the program has always taken.
#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <string>
#include <tuple>
#include <vector>

#include "platform/graph/graph.h"
#include "platform/host/headless/headless.h"
#include "tests/screens/page_fixture.h"
#include "tests/support/fresh_program.h"
#include "tests/support/scratch.h"

namespace {

struct SameScreenCase {
  const char* name;
  std::string script;      // the new input
  std::string sameAs;      // input that must leave the same screen
  std::string differsFrom; // input that must leave another screen: the new input did something ("#": none)
};

void PrintTo(const SameScreenCase& c, std::ostream* os) { *os << c.name; }

// clang-format off
const SameScreenCase kCases[] = {
  // The wheel pages.
  {"ListWheelDown",   "wheel down\n",                   "key PGDN\n",                    "#\n"},
  {"ListWheelUp",     "key PGDN\nwheel up\n",           "key PGDN\nkey PGUP\n",          "key PGDN\n"},
  {"PlotWheel",       "key F2\nwheel down 2\n",         "key F2\nkey PGDN\nkey PGDN\n",  "key F2\nkey PGDN\n"},
  {"PlotWheelUp",     "key F2\nwheel up\n",             "key F2\nkey PGUP\n",            "key F2\n"},
  {"StatWheel",       "key F3\nwheel down\n",           "key F3\nkey PGDN\n",            "key F3\n"},
  {"StatWheelUp",     "key F3\nwheel up\n",             "key F3\nkey PGUP\n",            "key F3\n"},
  {"PageWheel",       "key F5\nwheel down\n",           "key F5\nkey PGDN\n",            "key F5\n"},
  {"PageWheelUp",     "key F5\nkey PGDN\nwheel up\n",   "key F5\nkey PGDN\nkey PGUP\n",  "key F5\nkey PGDN\n"},
  // Not on INDS, and a turn there is not kept for the next screen.
  {"IndsIgnoresIt",   "key F6\nwheel down\n",           "key F6\n",                      "key F6\nkey PGDN\n"},
  {"NotKept",         "key F6\nwheel down\nkey F2\n",   "key F6\nkey F2\n",              "key F6\nkey F2\nkey PGDN\n"},
  // Home and End; the program starts on the first stock.
  {"ListEnd",         "key END\nkey F3\n",              "key F3\nkey PGUP\n",            "key F3\n"},
  {"ListHome",        "key END\nkey HOME\nkey F3\n",    "key F3\n",                      "key END\nkey F3\n"},
  {"PlotEnd",         "key F2\nkey END\n",              "key F2\nkey PGUP\n",            "key F2\n"},
  {"PlotHome",        "key F2\nkey END\nkey HOME\n",    "key F2\nkey PGUP\nkey PGDN\n",  "key F2\nkey END\n"},
  {"StatEnd",         "key F3\nkey END\n",              "key F3\nkey PGUP\n",            "key F3\n"},
  {"StatHome",        "key F3\nkey END\nkey HOME\n",    "key F3\nkey PGUP\nkey PGDN\n",  "key F3\nkey END\n"},
  // Esc in the colour-set dialog: the set it found, as if that were chosen again and DONE.
  {"ColorEsc",        "key F9\ntype 4\ntype 3\nkey ESC\n", "key F9\ntype 4\ntype 3\ntype 1\ntype 5\n",
                      "key F9\ntype 4\ntype 3\ntype 5\n"},  // set 3: another background
  {"ColorEscAtOnce",  "key F9\ntype 4\nkey ESC\n",      "key F9\n",                      "key F9\ntype 4\n"},
};
// clang-format on

class DesktopKeysTest : public support::FreshProgram,
                        public ::testing::WithParamInterface<std::tuple<SameScreenCase, bool>> {
 protected:
  // The picture after `script` in the case's mode, on 90 stocks that all buy
  // (LIST and PAGE have pages to turn).
  std::vector<uint32_t> ScreenAfter(const std::string& script) {
    const std::string mode = std::get<1>(GetParam()) ? "mode ega\n" : "";
    support::StartFresh();
    EXPECT_EQ(pagefix::Run(dir_, pagefix::Stocks(90, pagefix::kBuyBoth), mode + script), 0) << script;
    // The colours shown, so that the palette and the background count too.
    const uint8_t* frame = graph::FramebufferPixels();
    std::vector<uint32_t> shown(static_cast<size_t>(graph::ScreenWidth) * graph::FramebufferHeight());
    for (size_t i = 0; i < shown.size(); ++i) shown[i] = graph::DisplayRGB(frame[i] & 15);
    return shown;
  }
  support::ScratchDirectory dir_;
};

TEST_P(DesktopKeysTest, LeavesTheScreenOfTheKeysItStandsFor) {
  const SameScreenCase& c = std::get<0>(GetParam());
  const std::vector<uint32_t> screen = ScreenAfter(c.script);
  EXPECT_TRUE(screen == ScreenAfter(c.sameAs)) << "not as after: " << c.sameAs;
  EXPECT_FALSE(screen == ScreenAfter(c.differsFrom)) << "as after: " << c.differsFrom;
}

INSTANTIATE_TEST_SUITE_P(Cases, DesktopKeysTest, ::testing::Combine(::testing::ValuesIn(kCases), ::testing::Bool()),
                         [](const auto& info) {
                           return std::string(std::get<0>(info.param).name) + (std::get<1>(info.param) ? "Ega" : "Vga");
                         });

}  // namespace
