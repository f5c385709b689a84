// The program in its SDL window (on SDL's offscreen driver): a press and its
// release pushed into SDL's queue together, as a touchpad's tap or a remote
// desktop delivers them, act as a click held until the program has seen it, on
// the menu bar, a list, a button group and a dialog; and a hundred keys pushed
// from the first moment the window exists all reach the program, in order.
// Events are pushed whenever the program waits for input with nothing left to
// take; the screen is taken just before the window is closed.
#include <gtest/gtest.h>

#include <SDL.h>

#include <atomic>
#include <cstdlib>
#include <deque>
#include <thread>
#include <string>
#include <vector>

#include "app/startup.h"
#include "platform/graph/graph.h"
#include "platform/host/sdl/sdl_internal.h"
#include "platform/machine/input.h"
#include "tests/support/scratch.h"
#include "ui/controls.h"
#include "ui/input.h"

namespace {

using Batch = std::vector<SDL_Event>;  // events that reach SDL's queue together

SDL_Event Button(Uint32 type, int x, int y) {
  SDL_Event e{};
  e.type = type;
  e.button.button = SDL_BUTTON_LEFT;
  e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
  e.button.x = x;
  e.button.y = y;
  return e;
}

SDL_Event Key(SDL_Keycode key) {
  SDL_Event e{};
  e.type = SDL_KEYDOWN;
  e.key.keysym.sym = key;
  return e;
}

struct Point {
  int x, y;
};

Point Middle(const ui::Button& b) { return {(b.x1 + b.x2) / 2, (b.y1 + b.y2) / 2}; }

enum class Press { kClick, kTap };

// A click: the press, and its release once the program waits again; a tap: both at once.
void Add(std::deque<Batch>& batches, Point at, Press how) {
  if (how == Press::kTap) {
    batches.push_back({Button(SDL_MOUSEBUTTONDOWN, at.x, at.y), Button(SDL_MOUSEBUTTONUP, at.x, at.y)});
  } else {
    batches.push_back({Button(SDL_MOUSEBUTTONDOWN, at.x, at.y)});
    batches.push_back({Button(SDL_MOUSEBUTTONUP, at.x, at.y)});
  }
}

// Wakes the program's wait now and then, so that a wait the events did not end
// comes back to the hook (a lost tap would otherwise leave the program waiting).
Uint32 Nudge(Uint32 interval, void*) {
  SDL_Event e{};
  e.type = SDL_USEREVENT;
  SDL_PushEvent(&e);
  return interval;
}

// Runs the program on `batches`, then closes the window; the picture just before.
std::vector<uint8_t> RunOn(std::deque<Batch> batches) {
  std::vector<uint8_t> picture;
  ui::waitHook = [&] {
    SDL_PumpEvents();
    if (SDL_HasEvents(SDL_FIRSTEVENT, SDL_LASTEVENT) || input::HostReleaseDue()) return;
    if (input::HostKeyBuffered() || sdlhost::KeysHeldBack() > 0) return;
    if (batches.empty()) {
      const uint8_t* frame = graph::FramebufferPixels();
      picture.assign(frame, frame + graph::ScreenWidth * graph::FramebufferHeight());
      SDL_Event quit{};
      quit.type = SDL_QUIT;
      SDL_PushEvent(&quit);
      return;
    }
    for (SDL_Event& e : batches.front()) SDL_PushEvent(&e);
    batches.pop_front();
  };
  EXPECT_EQ(app::RunProgram(), 0);
  ui::waitHook = nullptr;
  return picture;
}

// Pixels that differ between two pictures of the same size, for the failure message.
std::string Differences(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b) {
  if (a.size() != b.size()) return "pictures of " + std::to_string(a.size()) + " and " + std::to_string(b.size()) + " pixels";
  size_t count = 0, first = 0;
  for (size_t i = 0; i < a.size(); ++i) {
    if (a[i] == b[i]) continue;
    if (count++ == 0) first = i;
  }
  return std::to_string(count) + " pixels differ, the first at (" + std::to_string(first % graph::ScreenWidth) + ", " +
         std::to_string(first / graph::ScreenWidth) + ")";
}

struct SdlTapCase {
  const char* name;
  SDL_Keycode lead;                      // a key that leads to the place, or 0
  std::vector<Point> (*places)();        // where to press, from the buttons laid out
};

void PrintTo(const SdlTapCase& c, std::ostream* os) { *os << c.name; }

// clang-format off
const SdlTapCase kCases[] = {
  {"MenuBar",     0,      [] { return std::vector<Point>{Middle(ui::controls.menu[ui::kMenuStat])}; }},
  {"ListEntry",   0,      [] { return std::vector<Point>{{100, 70}, {400, 40}}; }},
  {"ButtonGroup", SDLK_F2, [] { return std::vector<Point>{Middle(ui::controls.kind[2]), Middle(ui::controls.method[3])}; }},
  {"Dialog",      SDLK_F9, [] { return std::vector<Point>{Middle(ui::controls.utilMenu[4]), Middle(ui::controls.colorMenu[2]),
                                                          Middle(ui::controls.colorMenu[5])}; }},
};
// clang-format on

class SdlTapTest : public ::testing::TestWithParam<SdlTapCase> {
 protected:
  void SetUp() override {
    ::setenv("SDL_VIDEODRIVER", "offscreen", 1);
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);
    dir_.Write("VELTRAND.DAT", support::ReadBytes(VELTRAND_SAMPLE_DATA));
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_TIMER), 0) << SDL_GetError();
    nudges_ = SDL_AddTimer(50, Nudge, nullptr);
  }
  void TearDown() override {
    SDL_RemoveTimer(nudges_);
    SDL_QuitSubSystem(SDL_INIT_TIMER);
  }
  support::ScratchDirectory dir_;
  SDL_TimerID nudges_ = 0;
};

TEST_P(SdlTapTest, ATapActsAsAClick) {
  const SdlTapCase& c = GetParam();
  std::deque<Batch> lead;
  if (c.lead != 0) lead.push_back({Key(c.lead)});
  const std::vector<uint8_t> untouched = RunOn(lead);
  ASSERT_FALSE(untouched.empty()) << "the window did not open";
  const std::vector<Point> places = c.places();  // the buttons as this run laid them out
  std::deque<Batch> clicks = lead, taps = lead;
  for (Point p : places) {
    Add(clicks, p, Press::kClick);
    Add(taps, p, Press::kTap);
  }
  const std::vector<uint8_t> clicked = RunOn(clicks);
  EXPECT_FALSE(clicked == untouched) << "the clicks must change the screen";
  const std::vector<uint8_t> tapped = RunOn(taps);
  EXPECT_TRUE(tapped == clicked) << Differences(tapped, clicked);
}

INSTANTIATE_TEST_SUITE_P(Places, SdlTapTest, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- keys from the first moment the window exists ----

// 100 cursor keys in an order whose end depends on every key: the LIST cursor
// moves, wraps and is refused at the edges, so a key lost or out of order puts
// it elsewhere.
std::vector<SDL_Keycode> HundredKeys() {
  const SDL_Keycode arrows[] = {SDLK_DOWN, SDLK_DOWN, SDLK_RIGHT, SDLK_DOWN, SDLK_UP, SDLK_LEFT, SDLK_DOWN};
  std::vector<SDL_Keycode> keys;
  uint32_t seed = 12345;
  for (int i = 0; i < 100; ++i) {
    seed = seed * 1103515245u + 12345u;
    keys.push_back(arrows[(seed >> 16) % 7]);
  }
  return keys;
}

std::atomic<bool> windowShown{false};

int NoteTheWindow(void*, SDL_Event* event) {
  if (event->type == SDL_WINDOWEVENT) windowShown = true;
  return 1;
}

class SdlStartKeysTest : public SdlTapTest {};

TEST_F(SdlStartKeysTest, AHundredKeysFromTheWindowsFirstMomentAllArriveInOrder) {
  const std::vector<SDL_Keycode> keys = HundredKeys();
  // Slowly: one key each time the program waits for one.
  std::deque<Batch> slow;
  for (SDL_Keycode k : keys) slow.push_back({Key(k)});
  const std::vector<uint8_t> expected = RunOn(slow);
  ASSERT_FALSE(expected.empty());

  // At once, as soon as SDL tells of the window, while the title screen shows
  // and the data is read.
  windowShown = false;
  SDL_AddEventWatch(NoteTheWindow, nullptr);
  std::thread typist([&keys] {
    while (!windowShown) std::this_thread::yield();
    for (SDL_Keycode k : keys) {
      SDL_Event e = Key(k);
      SDL_PushEvent(&e);
    }
  });
  const std::vector<uint8_t> atOnce = RunOn({});
  typist.join();
  SDL_DelEventWatch(NoteTheWindow, nullptr);
  EXPECT_TRUE(atOnce == expected) << Differences(atOnce, expected);
}

}  // namespace
