// The window: its first size and place (the largest whole multiple of the
// picture that fits the usable area of the display, centred), full screen on
// Alt+Enter, and its icon.
#include <algorithm>
#include <utility>
#include <vector>

#include "platform/host/sdl/sdl_host.h"
#include "platform/host/sdl/sdl_internal.h"

namespace sdlhost {

namespace {

struct Icon {
  std::vector<uint32_t> argb;  // size x size pixels, 0xAARRGGBB
  int size = 0;
};
Icon windowIcon;

// Room the window manager's title bar and frame may take around the window,
// in pixels, before SDL can tell (it knows the borders only once the window is shown).
constexpr int kFrameAllowance = 40;

}  // namespace

int FittingScale(int width, int height, int usableWidth, int usableHeight) {
  if (width <= 0 || height <= 0) return 1;
  return std::max(1, std::min(usableWidth / width, (usableHeight - kFrameAllowance) / height));
}

SDL_Window* CreateFittingWindow(const char* title, int width, int height) {
  SDL_Rect usable{0, 0, 2 * width, 2 * height + kFrameAllowance};
  SDL_GetDisplayUsableBounds(0, &usable);
  const int scale = FittingScale(width, height, usable.w, usable.h);
  const int w = width * scale, h = height * scale;
  const int x = usable.x + std::max(0, (usable.w - w) / 2);
  const int y = usable.y + std::max(kFrameAllowance / 2, (usable.h - h) / 2);
  return SDL_CreateWindow(title, x, y, w, h, SDL_WINDOW_RESIZABLE);
}

void SetWindowIcon(std::vector<uint32_t> argb, int size) {
  if (size <= 0 || argb.size() != static_cast<size_t>(size) * static_cast<size_t>(size)) return;
  windowIcon = Icon{std::move(argb), size};
}

void ApplyWindowIcon(SDL_Window* window) {
  if (windowIcon.size == 0) return;
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(windowIcon.argb.data(), windowIcon.size, windowIcon.size,
                                                            32, windowIcon.size * 4, SDL_PIXELFORMAT_ARGB8888);
  if (surface == nullptr) return;
  SDL_SetWindowIcon(window, surface);
  SDL_FreeSurface(surface);
}

void ToggleFullScreen(SDL_Window* window) {
  const bool full = (SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
  SDL_SetWindowFullscreen(window, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
}

}  // namespace sdlhost
