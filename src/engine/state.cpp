// The program's one engine State. It is global because the screens and tools
// read the results of the engine's last call from it; the engine's entry points
// write it unless they are given a State of their own.
#include "engine/state.h"

namespace engine {

State state{};

}  // namespace engine
