// Pieces of the SDL host shared between its files. Nothing outside this folder
// includes SDL.
#pragma once

#include <SDL.h>

#include <cstdint>

namespace sdlhost {

// Feeds an SDL key press to the BIOS keyboard; false when it is not a key of its own
// (a character that comes as text input instead).
bool KeyDown(const SDL_KeyboardEvent& key);
// Feeds typed text (ASCII characters) to the BIOS keyboard.
void TextInput(const char* text);

// Draws the mouse pointer with its tip at (x, y) into an ARGB picture.
void DrawPointer(uint32_t* pixels, int width, int height, int x, int y);

// The speaker: a square wave of `hertz` (0 stops it); silent when there is no audio.
void SpeakerTone(unsigned hertz);
void SpeakerClose();

// The window's first scale: the largest whole multiple of width x height that
// fits a usable area of usableWidth x usableHeight with room for the window's
// frame, at least 1.
int FittingScale(int width, int height, int usableWidth, int usableHeight);
// A resizable window at that scale, centred in the display's usable area.
SDL_Window* CreateFittingWindow(const char* title, int width, int height);
// The window's renderer: SDL's software renderer when the accelerated one would
// be OpenGL drawn by the processor (no graphics device, or Mesa's software
// drivers), unless SDL_RENDER_DRIVER names one.
SDL_Renderer* CreateRenderer(SDL_Window* window);
// Gives the window the icon set with SetWindowIcon, if any.
void ApplyWindowIcon(SDL_Window* window);
// Switches between the window and full screen at the desktop's size.
void ToggleFullScreen(SDL_Window* window);

}  // namespace sdlhost
