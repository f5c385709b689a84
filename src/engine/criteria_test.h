// The tagging screen's criteria test: whether currentStock passes every band
// criterion with the current projection method and window.
#pragma once

#include <cstdint>

namespace engine {

inline uint8_t passesCriteria = 0;  // 1 when the last TestCriteria passed, else 0

// Sets lastQuarter and passesCriteria for currentStock; stops at the first failing test.
void TestCriteria();

}  // namespace engine
