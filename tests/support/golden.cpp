// Golden picture comparison on the pictures' shown colours.
#include "tests/support/golden.h"

#include <cstdlib>
#include <filesystem>

#include "tests/support/png_read.h"

namespace golden {

// Matches two indexed PNGs by the colour each pixel shows, not by palette index, so pictures with
// differently ordered palettes can still be equal. The returned text is the verdict: empty for a
// match or an update, otherwise the first reason found. Sizes are settled before the pixels, which
// lets one index walk both pictures.
std::string CompareWithGoldenFile(const std::string& snapshot, const std::string& goldenPath) {
  const char* update = std::getenv("VELTRAND_UPDATE_GOLDEN");
  // Just the exact text 1 turns updating on. A failed copy throws from copy_file instead of
  // returning a reason.
  if (update != nullptr && std::string(update) == "1") {
    std::filesystem::copy_file(snapshot, goldenPath, std::filesystem::copy_options::overwrite_existing);
    return "";
  }
  testpng::Picture got, want;
  std::string error;
  if (!testpng::Read(snapshot, got, error)) return "cannot read the snapshot " + snapshot + ": " + error;
  if (!testpng::Read(goldenPath, want, error)) return "cannot read the golden picture " + goldenPath + ": " + error;
  if (got.width != want.width || got.height != want.height) return "the picture's size differs";
  for (std::size_t i = 0; i < got.pixels.size(); ++i) {
    if (testpng::ColorAt(got, i) != testpng::ColorAt(want, i)) {
      // The index runs row by row: with width 640, index 1283 is reported as (3, 2).
      const std::size_t w = static_cast<std::size_t>(got.width);
      return "first differing pixel at (" + std::to_string(i % w) + ", " + std::to_string(i / w) + ")";
    }
  }
  return "";
}

}  // namespace golden
