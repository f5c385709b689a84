// The SDL2 window host. The framebuffer is shown in the EGA palette at the
// largest size of its shape that the window holds (at first the largest whole
// multiple that fits the screen; the window can be resized, maximised or made
// full screen with Alt+Enter), centred between black bars, scaled as
// sdl_scale.cpp says. It is drawn into the window's own surface (X11 shared
// memory, or SDL's stand-in where the window system has none), and only the rows
// that changed are drawn and sent. Waits sleep on SDL's events, so an idle
// program uses no processor time. Closing the window ends the program as EXIT
// PROGRAM does.
#include <algorithm>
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
  int width = 0, height = 0;         // framebuffer size in pixels
  std::vector<uint32_t> picture;     // the framebuffer in the surface's colours, pointer included
  std::vector<uint8_t> shown;        // the framebuffer as last presented (colour numbers)
  uint32_t shownPalette[graph::MaxColors] = {};  // the palette it was presented in
  int shownPointer[3] = {-1, 0, 0};  // visible (0/1, -1 before the first present), x, y
  bool exposed = true;               // the whole window must be drawn again
  uint64_t presentedAt = 0;          // RealMilliseconds of the last present
  // The window's surface as last drawn, and the picture's place and scaling in it.
  int surfaceWidth = 0, surfaceHeight = 0;
  uint32_t surfaceFormat = 0;        // SDL_PIXELFORMAT_...
  Placement placement;               // window pixels
  ScaleAxis across, down;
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

// A window position as a framebuffer position (the pointer's driver clamps it to the screen).
int PictureX(int x) {
  const Placement& p = win.placement;
  return p.width > 0 ? static_cast<int>((static_cast<long long>(x) - p.x) * win.width / p.width) : x;
}
int PictureY(int y) {
  const Placement& p = win.placement;
  return p.height > 0 ? static_cast<int>((static_cast<long long>(y) - p.y) * win.height / p.height) : y;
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
    case SDL_MOUSEMOTION: input::HostMouseMove(PictureX(event.motion.x), PictureY(event.motion.y)); break;
    case SDL_MOUSEWHEEL: {
      // SDL counts a turn away from the user as positive, unless the system flips it.
      const int away = event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -event.wheel.y : event.wheel.y;
      input::HostWheel(-away);
      break;
    }
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      int button = event.button.button == SDL_BUTTON_LEFT    ? input::LeftButton
                   : event.button.button == SDL_BUTTON_RIGHT ? input::RightButton
                                                             : -1;
      if (button < 0) break;
      input::HostMouseMove(PictureX(event.button.x), PictureY(event.button.y));
      input::HostButton(button, event.type == SDL_MOUSEBUTTONDOWN);
      break;
    }
    default: break;
  }
}

// Handles every event already waiting.
void Drain() {
  FeedHeldBackKeys();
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

// Places the picture in a surface of a new size or format; the whole window is drawn then.
void PlaceIn(const SDL_Surface* surface) {
  if (surface->w == win.surfaceWidth && surface->h == win.surfaceHeight && surface->format->format == win.surfaceFormat)
    return;
  win.surfaceWidth = surface->w;
  win.surfaceHeight = surface->h;
  win.surfaceFormat = surface->format->format;
  win.placement = FitPicture(win.width, win.height, surface->w, surface->h);
  win.across = MakeScaleAxis(win.width, win.placement.width);
  win.down = MakeScaleAxis(win.height, win.placement.height);
  win.exposed = true;
}

// The framebuffer rows from..to-1 that differ from what the window shows, with
// the palette and the pointer; remembers them as shown. Empty when nothing changed.
void ChangedRows(const uint32_t (&lut)[graph::MaxColors], const input::Status& pointer, bool pointerShown, int& from,
                 int& to) {
  const uint8_t* frame = graph::FramebufferPixels();
  const auto width = static_cast<size_t>(win.width);
  const int now[3] = {pointerShown ? 1 : 0, pointerShown ? pointer.x : 0, pointerShown ? pointer.y : 0};
  from = win.height;
  to = 0;
  if (win.exposed || std::memcmp(win.shownPalette, lut, sizeof lut) != 0) {
    from = 0;
    to = win.height;
  } else {
    for (int y = 0; y < win.height; ++y) {
      if (std::memcmp(win.shown.data() + y * width, frame + y * width, width) == 0) continue;
      from = std::min(from, y);
      to = y + 1;
    }
    if (std::memcmp(win.shownPointer, now, sizeof now) != 0) {
      for (const int* p : {static_cast<const int*>(win.shownPointer), now}) {
        if (p[0] != 1) continue;
        from = std::min(from, p[2]);
        to = std::max(to, std::min(win.height, p[2] + kPointerHeight));
      }
    }
  }
  std::memcpy(win.shown.data(), frame, win.shown.size());
  std::memcpy(win.shownPalette, lut, sizeof lut);
  std::memcpy(win.shownPointer, now, sizeof now);
  win.exposed = false;
}

// Where a scaled row goes: the surface, converted when its pixels are not 32-bit.
struct RowTarget {
  SDL_Surface* surface;
  bool direct;  // the surface's own 32-bit format
};

void PutRow(int row, const uint32_t* pixels, void* context) {
  const RowTarget& target = *static_cast<const RowTarget*>(context);
  SDL_Surface* s = target.surface;
  const Placement& p = win.placement;
  auto* line = static_cast<uint8_t*>(s->pixels) + static_cast<size_t>(p.y + row) * static_cast<size_t>(s->pitch) +
               static_cast<size_t>(p.x) * s->format->BytesPerPixel;
  if (target.direct) {
    std::memcpy(line, pixels, static_cast<size_t>(p.width) * sizeof(uint32_t));
  } else {
    SDL_ConvertPixels(p.width, 1, SDL_PIXELFORMAT_ARGB8888, pixels, p.width * 4, s->format->format, line, s->pitch);
  }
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
  // A program the user reads and leaves open for long: the desktop may still
  // blank and lock the screen (SDL inhibits that by default, as for a game), and
  // the desktop names the program by its own name, not "My SDL application".
  SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
  SDL_SetHint(SDL_HINT_APP_NAME, "VELTRAND");
  if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    std::fprintf(stderr, "no display: %s\n", SDL_GetError());
    return false;
  }
  if (!sdlhost::HasRealDisplay()) {
    std::fprintf(stderr, "no display to open a window on; veltrand-sim SCRIPT runs VELTRAND without one\n");
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    return false;
  }
  // The window's surface is X11's shared memory rather than an OpenGL texture,
  // which on a machine without a graphics device costs several times the memory
  // and time for this picture (SDL_FRAMEBUFFER_ACCELERATION chooses otherwise).
  SDL_SetHintWithPriority(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0", SDL_HINT_DEFAULT);
  win.window = sdlhost::CreateFittingWindow("VELTRAND", width, height);
  if (win.window == nullptr || SDL_GetWindowSurface(win.window) == nullptr) {
    std::fprintf(stderr, "cannot open a window: %s\n", SDL_GetError());
    CloseDisplay();
    return false;
  }
  SDL_SetWindowMinimumSize(win.window, width, height);
  SDL_ShowCursor(SDL_DISABLE);  // the program draws its own pointer while it is shown
  SDL_StartTextInput();
  win.width = width;
  win.height = height;
  win.picture.assign(static_cast<size_t>(width) * static_cast<size_t>(height), 0);
  win.shown.assign(win.picture.size(), 0);
  int w = width, h = height;
  SDL_GetWindowSize(win.window, &w, &h);
  win.placement = sdlhost::FitPicture(width, height, w, h);  // for the pointer until the first present
  sdlhost::ApplyWindowIcon(win.window);
  return true;
}

void CloseDisplay() {
  sdlhost::SpeakerClose();
  sdlhost::ForgetHeldBackKeys();
  if (win.window) SDL_DestroyWindow(win.window);
  win = sdlhost::Window{};
  SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

void Present() {
  if (win.window == nullptr || graph::FramebufferHeight() != win.height) return;
  win.presentedAt = RealMilliseconds();
  SDL_Surface* surface = SDL_GetWindowSurface(win.window);
  if (surface == nullptr || surface->w < 1 || surface->h < 1) return;
  sdlhost::PlaceIn(surface);
  const bool direct = surface->format->BytesPerPixel == 4;
  uint32_t lut[graph::MaxColors];
  for (int c = 0; c < graph::MaxColors; ++c) {
    const uint32_t rgb = graph::DisplayRGB(c);
    const auto r = static_cast<Uint8>(rgb >> 16), g = static_cast<Uint8>(rgb >> 8), b = static_cast<Uint8>(rgb);
    lut[c] = direct ? SDL_MapRGB(surface->format, r, g, b) : 0xFF000000u | rgb;
  }
  const bool pointerShown = input::PointerVisible();
  const input::Status pointer = pointerShown ? input::HostPointer() : input::Status{};
  const bool whole = win.exposed;
  int from = 0, to = 0;
  sdlhost::ChangedRows(lut, pointer, pointerShown, from, to);
  if (from >= to) return;  // the window shows this picture already
  const uint8_t* pixels = graph::FramebufferPixels();
  const auto width = static_cast<size_t>(win.width);
  for (size_t i = static_cast<size_t>(from) * width; i < static_cast<size_t>(to) * width; ++i)
    win.picture[i] = lut[pixels[i] & 15];
  if (pointerShown) {
    const uint32_t black = direct ? SDL_MapRGB(surface->format, 0, 0, 0) : 0xFF000000u;
    const uint32_t white = direct ? SDL_MapRGB(surface->format, 255, 255, 255) : 0xFFFFFFFFu;
    sdlhost::DrawPointer(win.picture.data(), win.width, win.height, pointer.x, pointer.y, black, white);
  }
  // The window rows that show picture rows from..to-1, the row above blended into them included.
  const std::vector<int>& first = win.down.first;
  const int rowFrom = static_cast<int>(std::lower_bound(first.begin(), first.end(), from - 1) - first.begin());
  const int rowTo = static_cast<int>(std::lower_bound(first.begin(), first.end(), to) - first.begin());
  if (SDL_MUSTLOCK(surface) && SDL_LockSurface(surface) != 0) return;
  if (whole) SDL_FillRect(surface, nullptr, SDL_MapRGB(surface->format, 0, 0, 0));
  sdlhost::RowTarget target{surface, direct};
  sdlhost::ScaleRows(win.picture.data(), win.width, win.across, win.down, rowFrom, rowTo, sdlhost::PutRow, &target);
  if (SDL_MUSTLOCK(surface)) SDL_UnlockSurface(surface);
  const sdlhost::Placement& p = win.placement;
  const SDL_Rect rows{p.x, p.y + rowFrom, p.width, rowTo - rowFrom};
  if (whole) {
    SDL_UpdateWindowSurface(win.window);
  } else {
    SDL_UpdateWindowSurfaceRects(win.window, &rows, 1);
  }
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
  if (sdlhost::FeedHeldBackKeys()) return true;  // the wait may be for one of them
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
