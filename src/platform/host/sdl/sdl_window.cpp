// The window: its first size and place (the largest whole multiple of the
// picture that fits the usable area of the display, centred), full screen on
// Alt+Enter, its icon, and the renderer (SDL's software renderer where the
// accelerated one would only be OpenGL drawn by the processor, which costs
// several times the memory and time for a 640 x 480 picture).
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <string_view>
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

// True when this machine has a graphics device a program may draw with: a
// render node of the kernel's graphics drivers, or NVIDIA's own device.
bool HasGraphicsDevice() {
  std::error_code ec;
  for (const auto& entry : std::filesystem::directory_iterator("/dev/dri", ec)) {
    const std::string name = entry.path().filename().string();
    if (name.rfind("renderD", 0) == 0 && ::access(entry.path().c_str(), R_OK | W_OK) == 0) return true;
  }
  return ::access("/dev/nvidiactl", R_OK | W_OK) == 0;
}

// True when the renderer is OpenGL running on the processor (Mesa's llvmpipe,
// softpipe or swrast), read from the renderer's current OpenGL context.
bool IsSoftwareOpenGl(SDL_Renderer* renderer) {
  SDL_RendererInfo info{};
  if (SDL_GetRendererInfo(renderer, &info) != 0 || info.name == nullptr) return false;
  if (std::strncmp(info.name, "opengl", 6) != 0) return false;
  using GetString = const unsigned char* (*)(unsigned int);
  auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
  if (getString == nullptr) return false;
  constexpr unsigned int kGlRenderer = 0x1F01;
  const unsigned char* text = getString(kGlRenderer);
  if (text == nullptr) return false;
  const std::string_view name(reinterpret_cast<const char*>(text));
  for (std::string_view soft : {"llvmpipe", "softpipe", "swrast", "Software Rasterizer"})
    if (name.find(soft) != std::string_view::npos) return true;
  return false;
}

// The software renderer, drawing into the window system's own picture of the
// window (X11 shared memory): without the hint SDL would try OpenGL for that too.
SDL_Renderer* CreateSoftwareRenderer(SDL_Window* window) {
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  return SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
}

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

SDL_Renderer* CreateRenderer(SDL_Window* window) {
  // A renderer asked for by name is the user's choice.
  const bool chosen = SDL_GetHint(SDL_HINT_RENDER_DRIVER) != nullptr;
  if (!chosen && !HasGraphicsDevice()) return CreateSoftwareRenderer(window);
  SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, 0);
  if (renderer != nullptr && !chosen && IsSoftwareOpenGl(renderer)) {
    SDL_DestroyRenderer(renderer);
    renderer = CreateSoftwareRenderer(window);
  }
  return renderer;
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
