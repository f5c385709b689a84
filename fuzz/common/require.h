// The check of every fuzz target: a broken rule stops the run at once, so the
// fuzzer keeps the input that broke it.
#pragma once

#include <cstdlib>

namespace fuzzdata {

inline void Require(bool condition) {
  if (!condition) std::abort();
}

}  // namespace fuzzdata
