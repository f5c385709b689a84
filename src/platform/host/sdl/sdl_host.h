// What the SDL window host takes from its programs and tells them before they
// start: the window's icon, and whether a window can be opened at all. No SDL
// type passes this header.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace sdlhost {

// Empty when a window can be opened here; otherwise what stands in the way
// ("no display to open a window on", or SDL's own reason).
std::string DisplayProblem();

// The picture the window shows as its icon: size x size pixels of 0xAARRGGBB,
// row 0 at the top. Taken when the window opens.
void SetWindowIcon(std::vector<uint32_t> argb, int size);

}  // namespace sdlhost
