// The sample data set: 134 fictional stocks over 40 quarters, spread over the 27
// industries, with trends, flat stretches, crashes and recoveries, stocks near
// zero and near the 255 7/8 ceiling, and P/E ratios from 0 to above 200. The same
// seed always gives the same store, byte for byte, on every machine: only exact
// arithmetic and a generator of our own are used.
#pragma once

#include <cstdint>

namespace datatool {

constexpr uint64_t kDefaultSeed = 1990;

// Replaces the stock store with the sample of `seed`.
void GenerateSample(uint64_t seed = kDefaultSeed);

}  // namespace datatool
