// The picture's size and place in the window, and its scaling. The picture
// takes the largest size that keeps its shape and is centred, with black bars
// where the window's shape differs. Scaling averages the area each window
// pixel covers: the same as enlarging the picture by the next whole multiple,
// nearest neighbour, and then taking one smooth step down to the size, so
// every window pixel is one picture pixel's colour or a blend of two
// neighbours in each direction, and no picture pixel is drawn wider than its
// neighbour by more than that blend. At a whole multiple nothing is blended.
#include <algorithm>
#include <vector>

#include "platform/host/sdl/sdl_internal.h"

namespace sdlhost {

Placement FitPicture(int width, int height, int areaWidth, int areaHeight) {
  Placement p{0, 0, width, height};
  if (width <= 0 || height <= 0 || areaWidth < width || areaHeight < height) return p;
  // The wider of the two fits decides: the other side keeps the shape.
  if (static_cast<long long>(areaWidth) * height <= static_cast<long long>(areaHeight) * width) {
    p.width = areaWidth;
    p.height = static_cast<int>((static_cast<long long>(height) * areaWidth + width / 2) / width);
  } else {
    p.height = areaHeight;
    p.width = static_cast<int>((static_cast<long long>(width) * areaHeight + height / 2) / height);
  }
  p.width = std::min(p.width, areaWidth);
  p.height = std::min(p.height, areaHeight);
  p.x = (areaWidth - p.width) / 2;
  p.y = (areaHeight - p.height) / 2;
  return p;
}

ScaleAxis MakeScaleAxis(int source, int target) {
  ScaleAxis axis;
  if (source <= 0 || target < source) target = std::max(source, 0);
  axis.first.resize(static_cast<size_t>(target));
  axis.weight.resize(static_cast<size_t>(target));
  for (int o = 0; o < target; ++o) {
    // Window pixel o covers [o, o + 1) * source / target of the picture.
    const long long start = static_cast<long long>(o) * source;
    const int first = static_cast<int>(start / target);
    // How much of it lies beyond the end of picture pixel `first`, in 1/source.
    const long long beyond = static_cast<long long>(o + 1) * source - static_cast<long long>(first + 1) * target;
    int weight = beyond > 0 ? static_cast<int>((beyond * 256 + source / 2) / source) : 0;
    if (first + 1 >= source) weight = 0;
    axis.first[static_cast<size_t>(o)] = first;
    axis.weight[static_cast<size_t>(o)] = static_cast<uint16_t>(weight);
  }
  return axis;
}

uint32_t Blend(uint32_t a, uint32_t b, uint32_t weight) {
  // Every byte on its own, so that it holds for each 32-bit pixel format.
  const uint32_t keep = 256 - weight;
  const uint32_t even = (((a & 0x00FF00FFu) * keep + (b & 0x00FF00FFu) * weight) >> 8) & 0x00FF00FFu;
  const uint32_t odd = ((((a >> 8) & 0x00FF00FFu) * keep + ((b >> 8) & 0x00FF00FFu) * weight) >> 8) & 0x00FF00FFu;
  return even | odd << 8;
}

void ScaleRow(const uint32_t* source, const ScaleAxis& across, uint32_t* out) {
  const size_t n = across.first.size();
  for (size_t o = 0; o < n; ++o) {
    const uint32_t a = source[across.first[o]];
    const uint16_t w = across.weight[o];
    out[o] = w == 0 ? a : Blend(a, source[across.first[o] + 1], w);
  }
}

void ScaleRows(const uint32_t* source, int sourceWidth, const ScaleAxis& across, const ScaleAxis& down, int fromRow,
               int toRow, RowSink sink, void* context) {
  const size_t width = across.first.size();
  // The scaled picture rows in use: the row of the window row and the one below.
  std::vector<uint32_t> scaled[2] = {std::vector<uint32_t>(width), std::vector<uint32_t>(width)};
  int scaledRow[2] = {-1, -1};
  auto scaledOf = [&](int row) -> const uint32_t* {
    for (int i = 0; i < 2; ++i)
      if (scaledRow[i] == row) return scaled[i].data();
    const int slot = scaledRow[0] == row - 1 ? 1 : 0;  // keep the row above, which the next blend needs
    ScaleRow(source + static_cast<size_t>(row) * static_cast<size_t>(sourceWidth), across, scaled[slot].data());
    scaledRow[slot] = row;
    return scaled[slot].data();
  };
  std::vector<uint32_t> blended(width);
  for (int o = fromRow; o < toRow; ++o) {
    const int row = down.first[static_cast<size_t>(o)];
    const uint16_t w = down.weight[static_cast<size_t>(o)];
    if (w == 0) {
      sink(o, scaledOf(row), context);
      continue;
    }
    const uint32_t* upper = scaledOf(row);
    const uint32_t* lower = scaledOf(row + 1);  // never takes the slot of `upper`
    for (size_t x = 0; x < width; ++x) blended[x] = Blend(upper[x], lower[x], w);
    sink(o, blended.data(), context);
  }
}

}  // namespace sdlhost
