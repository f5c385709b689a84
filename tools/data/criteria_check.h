// The part of `veltrand-data check` that judges the loaded stocks by the
// criteria at their defaults: how many stocks each criterion rejects on its own,
// how many pass all, and a warning when every P/E is 0.
#pragma once

#include <string>

namespace datatool {

// Runs the engine's start-up figures and an evaluation of every stock of the
// loaded store, with the default criteria, projection method and window.
std::string CriteriaSummary();

}  // namespace datatool
