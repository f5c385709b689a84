// Golden pictures: a PNG snapshot compared colour for colour with a stored one.
// With VELTRAND_UPDATE_GOLDEN=1 in the environment the stored picture is
// replaced instead (done only on purpose, after looking at the new picture).
#pragma once

#include <string>

namespace golden {

// Empty when `snapshot` shows the same colour at every pixel as the picture at
// `goldenPath`; otherwise what differs.
std::string CompareWithGoldenFile(const std::string& snapshot, const std::string& goldenPath);

#ifdef VELTRAND_GOLDEN_DIR
// The same for the golden picture `name` of the test's own golden folder
// (VELTRAND_GOLDEN_DIR, defined by the test program's build).
inline std::string CompareWithGolden(const std::string& snapshot, const std::string& name) {
  return CompareWithGoldenFile(snapshot, std::string(VELTRAND_GOLDEN_DIR) + "/" + name);
}
#endif

}  // namespace golden
