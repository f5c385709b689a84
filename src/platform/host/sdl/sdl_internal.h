// Pieces of the SDL host shared between its files. Nothing outside this folder
// includes SDL.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <vector>

namespace sdlhost {

// Feeds an SDL key press to the BIOS keyboard; false when it is not a key of its own
// (a character that comes as text input instead).
bool KeyDown(const SDL_KeyboardEvent& key);
// Feeds typed text (ASCII characters) to the BIOS keyboard.
void TextInput(const char* text);
// Keys typed while the BIOS buffer was full, held back in their order until it
// has room (the window system keeps what it delivers; the BIOS holds 15 keys).
size_t KeysHeldBack();
// Moves held-back keys into the BIOS buffer as far as it has room; true when one moved.
bool FeedHeldBackKeys();
// Forgets the keys held back (the window closes).
void ForgetHeldBackKeys();

// Draws the mouse pointer with its tip at (x, y) into a picture, its outline in
// `black` and its body in `white` (pixels of the picture's format).
constexpr int kPointerHeight = 17;  // rows the pointer covers below its tip
void DrawPointer(uint32_t* pixels, int width, int height, int x, int y, uint32_t black, uint32_t white);

// The speaker: a square wave of `hertz` (0 stops it); silent when there is no audio.
void SpeakerTone(unsigned hertz);
void SpeakerClose();

// The window's first scale: the largest whole multiple of width x height that
// fits a usable area of usableWidth x usableHeight with room for the window's
// frame, at least 1.
int FittingScale(int width, int height, int usableWidth, int usableHeight);
// A resizable window at that scale, centred in the display's usable area.
SDL_Window* CreateFittingWindow(const char* title, int width, int height);

// ---- the picture in the window (sdl_scale.cpp) ----
// Where the picture lies in the window, in window pixels.
struct Placement {
  int x = 0, y = 0;
  int width = 0, height = 0;
};
// The largest width x height picture of the same shape in an area of
// areaWidth x areaHeight, centred; the picture at 1x from the top left when the
// area is smaller than that.
Placement FitPicture(int width, int height, int areaWidth, int areaHeight);
// How each of `target` window pixels along one direction takes the `source`
// picture pixels: picture pixel first[o], blended with first[o] + 1 by
// weight[o] / 256 (0: not blended). target >= source.
struct ScaleAxis {
  std::vector<int> first;
  std::vector<uint16_t> weight;
};
ScaleAxis MakeScaleAxis(int source, int target);
// a and b mixed byte by byte, `weight` / 256 of b.
uint32_t Blend(uint32_t a, uint32_t b, uint32_t weight);
// One picture row scaled across into `out` (across.first.size() pixels).
void ScaleRow(const uint32_t* source, const ScaleAxis& across, uint32_t* out);
// Window rows fromRow..toRow-1 of the scaled picture, each handed to `sink`
// with its number; `source` is the picture, sourceWidth pixels a row.
using RowSink = void (*)(int row, const uint32_t* pixels, void* context);
void ScaleRows(const uint32_t* source, int sourceWidth, const ScaleAxis& across, const ScaleAxis& down, int fromRow,
               int toRow, RowSink sink, void* context);
// Gives the window the icon set with SetWindowIcon, if any.
void ApplyWindowIcon(SDL_Window* window);
// Switches between the window and full screen at the desktop's size.
void ToggleFullScreen(SDL_Window* window);

}  // namespace sdlhost
