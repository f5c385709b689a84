// The SDL2 window host. The framebuffer is shown scaled by a whole factor (at
// first the largest that fits the screen; the window can be resized or made full
// screen with Alt+Enter, the picture keeps the largest whole factor that fits and
// is letterboxed), nearest neighbour, in the EGA palette, and sent to the window
// only when it changed. Waits sleep on SDL's events, so an idle program uses no
// processor time. Closing the window ends the program as EXIT PROGRAM does.
#include <cstdio>
#include <cstring>
#include <string_view>
#include <vector>

#include "platform/graph/graph.h"
#include "platform/host/host.h"
#include "platform/host/sdl/sdl_host.h"
#include "platform/host/sdl/sdl_internal.h"
#include "platform/machine/input.h"
#include "platform/host/real_machine.h"

namespace sdlhost {

namespace {

struct Window {
  SDL_Window* window = nullptr;      // the program's window, while open
  SDL_Renderer* renderer = nullptr;
  SDL_Texture* texture = nullptr;    // framebuffer size, ARGB
  int width = 0, height = 0;         // framebuffer size in pixels
  std::vector<uint32_t> argb;        // the picture as presented, pointer included
  std::vector<uint8_t> shown;        // the framebuffer as last presented (colour numbers)
  uint32_t shownPalette[graph::MaxColors] = {};  // the palette it was presented in
  int shownPointer[3] = {-1, 0, 0};  // visible (0/1, -1 before the first present), x, y
  bool exposed = true;               // the window must be drawn again whatever it shows
  uint64_t presentedAt = 0;          // RealMilliseconds of the last present
};

Window win;

void WindowEvent(const SDL_WindowEvent& event) {
  switch (event.event) {
    case SDL_WINDOWEVENT_EXPOSED:
    case SDL_WINDOWEVENT_SIZE_CHANGED:
    case SDL_WINDOWEVENT_RESTORED:
    case SDL_WINDOWEVENT_SHOWN: win.exposed = true; break;
    default: break;
  }
}

// Alt+Enter is the window's own key: it never reaches the program.
bool IsFullScreenKey(const SDL_KeyboardEvent& key) {
  return (key.keysym.sym == SDLK_RETURN || key.keysym.sym == SDLK_KP_ENTER) && (key.keysym.mod & KMOD_ALT) != 0;
}

void Handle(const SDL_Event& event) {
  switch (event.type) {
    case SDL_QUIT: throw host::WindowClosed{};
    case SDL_KEYDOWN:
      if (!IsFullScreenKey(event.key)) {
        KeyDown(event.key);
      } else if (!event.key.repeat) {
        ToggleFullScreen(win.window);
        win.exposed = true;
      }
      break;
    case SDL_WINDOWEVENT: WindowEvent(event.window); break;
    case SDL_TEXTINPUT: TextInput(event.text.text); break;
    case SDL_MOUSEMOTION: input::HostMouseMove(event.motion.x, event.motion.y); break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      int button = event.button.button == SDL_BUTTON_LEFT    ? input::LeftButton
                   : event.button.button == SDL_BUTTON_RIGHT ? input::RightButton
                                                             : -1;
      if (button < 0) break;
      input::HostMouseMove(event.button.x, event.button.y);
      input::HostButton(button, event.type == SDL_MOUSEBUTTONDOWN);
      break;
    }
    default: break;
  }
}

// Handles every event already waiting.
void Drain() {
  SDL_Event event;
  while (SDL_PollEvent(&event)) Handle(event);
}

// Sleeps until an event arrives or `timeoutMs` passes (negative: no limit), then
// handles all waiting events.
void WaitEvents(int timeoutMs) {
  SDL_Event event;
  int got = timeoutMs < 0 ? SDL_WaitEvent(&event) : SDL_WaitEventTimeout(&event, timeoutMs);
  if (got) Handle(event);
  Drain();
}

}  // namespace

// True when the picture, its palette or the pointer differ from what the
// window shows, or the window needs drawing; remembers them as shown.
bool PictureChanged(const uint32_t (&lut)[graph::MaxColors], const input::Status& pointer, bool pointerShown) {
  const uint8_t* frame = graph::FramebufferPixels();
  const int now[3] = {pointerShown ? 1 : 0, pointerShown ? pointer.x : 0, pointerShown ? pointer.y : 0};
  const bool same = !win.exposed && std::memcmp(win.shown.data(), frame, win.shown.size()) == 0 &&
                    std::memcmp(win.shownPalette, lut, sizeof lut) == 0 &&
                    std::memcmp(win.shownPointer, now, sizeof now) == 0;
  if (same) return false;
  std::memcpy(win.shown.data(), frame, win.shown.size());
  std::memcpy(win.shownPalette, lut, sizeof lut);
  std::memcpy(win.shownPointer, now, sizeof now);
  win.exposed = false;
  return true;
}

// Without a window system SDL falls back to its invisible offscreen driver, where
// a window opens but nobody can see or use it. That counts as a display only when
// it was asked for by name (the host's own tests do).
bool HasRealDisplay() {
  const char* driver = SDL_GetCurrentVideoDriver();
  if (driver == nullptr) return false;
  const std::string_view name(driver);
  if (name != "offscreen" && name != "dummy") return true;
  const char* asked = SDL_getenv("SDL_VIDEODRIVER");
  return asked != nullptr && name == asked;
}

std::string DisplayProblem() {
  // Without these SDL would still try its drivers, and a failing one prints its
  // own complaint before SDL falls back to the invisible offscreen driver.
  const bool named = SDL_getenv("DISPLAY") || SDL_getenv("WAYLAND_DISPLAY") || SDL_getenv("SDL_VIDEODRIVER");
  if (!named) return "no display (neither DISPLAY nor WAYLAND_DISPLAY is set)";
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return std::string("no display: ") + SDL_GetError();
  const bool real = HasRealDisplay();
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
  return real ? std::string() : std::string("no display to open a window on");
}

}  // namespace sdlhost

namespace host {

using sdlhost::win;

bool OpenDisplay(int width, int height) {
  if (win.window != nullptr) CloseDisplay();
  if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    std::fprintf(stderr, "no display: %s\n", SDL_GetError());
    return false;
  }
  if (!sdlhost::HasRealDisplay()) {
    std::fprintf(stderr, "no display to open a window on; veltrand-sim SCRIPT runs VELTRAND without one\n");
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    return false;
  }
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "0");
  win.window = sdlhost::CreateFittingWindow("VELTRAND", width, height);
  if (win.window) win.renderer = sdlhost::CreateRenderer(win.window);
  if (win.renderer) {
    SDL_RenderSetLogicalSize(win.renderer, width, height);
    SDL_RenderSetIntegerScale(win.renderer, SDL_TRUE);
    win.texture = SDL_CreateTexture(win.renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, width, height);
  }
  if (win.texture == nullptr) {
    std::fprintf(stderr, "cannot open a window: %s\n", SDL_GetError());
    CloseDisplay();
    return false;
  }
  SDL_SetWindowMinimumSize(win.window, width, height);
  SDL_ShowCursor(SDL_DISABLE);  // the program draws its own pointer while it is shown
  SDL_StartTextInput();
  win.width = width;
  win.height = height;
  win.argb.assign(static_cast<size_t>(width) * static_cast<size_t>(height), 0);
  win.shown.assign(win.argb.size(), 0);
  sdlhost::ApplyWindowIcon(win.window);
  return true;
}

void CloseDisplay() {
  sdlhost::SpeakerClose();
  if (win.texture) SDL_DestroyTexture(win.texture);
  if (win.renderer) SDL_DestroyRenderer(win.renderer);
  if (win.window) SDL_DestroyWindow(win.window);
  win = sdlhost::Window{};
  SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

void Present() {
  if (win.texture == nullptr || graph::FramebufferHeight() != win.height) return;
  win.presentedAt = RealMilliseconds();
  uint32_t lut[graph::MaxColors];
  for (int c = 0; c < graph::MaxColors; ++c) lut[c] = 0xFF000000u | graph::DisplayRGB(c);
  const bool pointerShown = input::PointerVisible();
  const input::Status pointer = pointerShown ? input::HostPointer() : input::Status{};
  // An unchanged picture is not sent again: the window shows it already.
  if (!sdlhost::PictureChanged(lut, pointer, pointerShown)) return;
  const uint8_t* pixels = graph::FramebufferPixels();
  const size_t count = static_cast<size_t>(win.width) * static_cast<size_t>(win.height);
  for (size_t i = 0; i < count; ++i) win.argb[i] = lut[pixels[i] & 15];
  if (pointerShown) sdlhost::DrawPointer(win.argb.data(), win.width, win.height, pointer.x, pointer.y);
  SDL_UpdateTexture(win.texture, nullptr, win.argb.data(), win.width * static_cast<int>(sizeof(uint32_t)));
  SDL_SetRenderDrawColor(win.renderer, 0, 0, 0, 255);
  SDL_RenderClear(win.renderer);
  SDL_RenderCopy(win.renderer, win.texture, nullptr, nullptr);
  SDL_RenderPresent(win.renderer);
}

void Poll() {
  if (win.window == nullptr) return;
  sdlhost::Drain();
  constexpr uint64_t refreshMs = 40;  // long work without waits still shows 25 times a second
  if (RealMilliseconds() - win.presentedAt >= refreshMs) Present();
}

bool InputWaitStep() {
  if (win.window == nullptr) {  // no window, so no input can come: give up, slowly
    RealSleep(100);
    return false;
  }
  if (input::HostInputWait()) return true;
  Present();
  sdlhost::WaitEvents(-1);
  return true;
}

bool ClockWaitStep() {
  Present();
  // Until the next tick of the 18.2 Hz clock, handling events as they come.
  uint64_t now = RealMilliseconds();
  uint64_t tick = now * 1193180 / (65536ull * 1000) + 1;
  uint64_t next = (tick * 65536ull * 1000 + 1193180 - 1) / 1193180;
  if (win.window == nullptr) {
    RealSleep(static_cast<unsigned>(next - now));
    return true;
  }
  while ((now = RealMilliseconds()) < next) sdlhost::WaitEvents(static_cast<int>(next - now));
  return true;
}

uint64_t Milliseconds() { return RealMilliseconds(); }

void Sleep(unsigned milliseconds) {
  Present();
  uint64_t end = RealMilliseconds() + milliseconds;
  if (win.window == nullptr) {
    RealSleep(milliseconds);
    return;
  }
  for (uint64_t now; (now = RealMilliseconds()) < end;) sdlhost::WaitEvents(static_cast<int>(end - now));
}

void Tone(unsigned hertz) { sdlhost::SpeakerTone(hertz); }

uint32_t FreeMemory() { return RealFreeMemory(); }

int DetectedAdapter() { return graph::VGA; }

void TextDrawn(const graph::TextRecord&) {}

}  // namespace host
