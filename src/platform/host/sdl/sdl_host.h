// What the SDL window host tells its programs before they start: whether a
// window can be opened at all. No SDL type passes this header.
#pragma once

#include <string>

namespace sdlhost {

// Empty when a window can be opened here; otherwise what stands in the way
// ("no display to open a window on", or SDL's own reason).
std::string DisplayProblem();

}  // namespace sdlhost
