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

}  // namespace sdlhost
