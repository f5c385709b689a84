// Golden snapshots: a PNG written by the harness compared pixel for pixel
// with the one stored under tests/screens/golden. With VELTRAND_UPDATE_GOLDEN=1
// in the environment the stored picture is replaced instead (done only on
// purpose, after looking at the new picture).
#pragma once

#include <string>

namespace golden {

// Empty when `snapshot` shows the same pixels as the golden file `name`;
// otherwise what differs.
std::string CompareWithGolden(const std::string& snapshot, const std::string& name);

}  // namespace golden
