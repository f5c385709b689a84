// HP PCL streams: raster graphics (resolution, start and end, row and plane
// transfers, compression modes 0 to 3, simple colour), cursor moves by CR, LF
// and PCL units, form feed and reset.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "pagerender/sheet.h"

namespace pagerender {

namespace {

constexpr uint8_t kEsc = 0x1B;

// A LaserJet's logical page starts a quarter inch in from the sheet's left edge;
// the cursor starts at the half-inch top margin. PCL units are 1/300 inch.
constexpr int64_t kPageLeft = kUnitsPerInch / 4;
constexpr int64_t kTopMargin = kUnitsPerInch / 2;
constexpr int64_t kPclUnit = kUnitsPerInch / 300;
constexpr int64_t kSixthInch = kUnitsPerInch / 6;
constexpr size_t kMaxRowBytes = 8192;  // a row longer than any sheet, at 1200 dpi

enum class Palette { Mono, Rgb, Cmy };

class Pcl {
 public:
  Pcl(const uint8_t* bytes, size_t size, Sheets& sheets) : s_(bytes), size_(size), sheets_(sheets) { Reset(); }
  void Run();

 private:
  void Reset();
  void Escape();
  bool Parameterised(uint8_t family);  // false when the command could not be read
  void Execute(uint8_t family, uint8_t group, uint8_t letter, double value, size_t at);
  void Transfer(uint8_t letter, int count, size_t at);
  void Decode(const uint8_t* data, size_t count, std::vector<uint8_t>& seed);
  static void DeltaRow(const uint8_t* data, size_t count, std::vector<uint8_t>& row);
  void StartRaster(bool atCursor);
  void PrintRow();
  void Unknown(const std::string& name, size_t at);

  const uint8_t* s_;
  size_t size_;
  size_t i_ = 0;
  Sheets& sheets_;
  int64_t x_ = 0, y_ = 0;  // cursor from the sheet's top left corner, in units
  int resolution_ = 75;    // raster dots per inch
  bool raster_ = false;    // between start and end of raster graphics
  int64_t rasterLeft_ = 0;
  int64_t rasterWidth_ = 0;  // dots of a row that print; 0 is the whole row
  int compression_ = 0;
  int planes_ = 1;
  Palette palette_ = Palette::Mono;
  std::vector<std::vector<uint8_t>> seeds_;  // the last row of each plane: the row being sent, once decoded
  size_t planesSent_ = 0;                    // planes of the row being sent so far
  std::vector<uint8_t> decoded_;             // a row as it is decoded (kept to spare allocations)
  std::vector<uint8_t> inks_;                // the ink of each dot of the row being printed
};

void Pcl::Reset() {
  x_ = kPageLeft;
  y_ = kTopMargin;
  resolution_ = 75;
  raster_ = false;
  rasterWidth_ = 0;
  compression_ = 0;
  planes_ = 1;
  palette_ = Palette::Mono;
  seeds_.clear();
  planesSent_ = 0;
}

void Pcl::Run() {
  while (i_ < size_ && !sheets_.stopped()) {
    const size_t at = i_;
    const uint8_t b = s_[i_++];
    switch (b) {
      case kEsc: Escape(); break;
      case 0x0D: x_ = kPageLeft; break;
      case 0x0A: y_ += kSixthInch; break;
      case 0x0C:
        sheets_.Eject();
        raster_ = false;
        x_ = kPageLeft;
        y_ = kTopMargin;
        break;
      case 0x00: break;
      default: sheets_.StrayByte(b, at);
    }
  }
}

void Pcl::Unknown(const std::string& name, size_t at) { sheets_.Problem(name, at, "command " + name + " not understood"); }

void Pcl::Escape() {
  const size_t at = i_ - 1;
  if (i_ >= size_) return sheets_.Stop(at, "the stream ends inside a command");
  const uint8_t c = s_[i_++];
  if (c >= 0x21 && c <= 0x2F) {
    if (!Parameterised(c)) sheets_.Stop(at, "a malformed command " + HexBytes(s_ + at, std::min<size_t>(size_ - at, 4)));
    return;
  }
  if (c == 'E') {
    if (sheets_.HasInk()) sheets_.Eject();
    return Reset();
  }
  Unknown("ESC " + std::string(1, static_cast<char>(c)), at);
}

// ESC, the family character, a group character, then value and letter pairs; a
// lower-case letter joins the next pair to the same family and group.
bool Pcl::Parameterised(uint8_t family) {
  const size_t at = i_ - 2;
  // A command cut off by the stream's end (after its group, a value or a lower-case
  // letter that joins another pair) is a stream cut short.
  auto cut = [&] {
    sheets_.Stop(at, "the stream ends inside a command");
    return true;
  };
  if (i_ >= size_) return cut();
  if (s_[i_] < 0x60 || s_[i_] > 0x7E) return false;
  const uint8_t group = s_[i_++];
  while (!sheets_.stopped()) {
    if (i_ >= size_) return cut();
    std::string number;
    while (i_ < size_ && (s_[i_] == '+' || s_[i_] == '-' || s_[i_] == '.' || (s_[i_] >= '0' && s_[i_] <= '9')) &&
           number.size() < 16)
      number += static_cast<char>(s_[i_++]);
    if (i_ >= size_) return cut();
    const uint8_t letter = s_[i_++];
    const double value = number.empty() ? 0.0 : std::atof(number.c_str());
    if (letter >= 0x60 && letter <= 0x7E) {
      Execute(family, group, static_cast<uint8_t>(letter - 0x20), value, at);
    } else if (letter >= 0x40 && letter <= 0x5E) {
      Execute(family, group, letter, value, at);
      return true;
    } else {
      return false;
    }
  }
  return true;
}

void Pcl::Execute(uint8_t family, uint8_t group, uint8_t letter, double value, size_t at) {
  const int n = std::isfinite(value) ? static_cast<int>(std::clamp(value, -1e6, 1e6)) : 0;
  const std::string name = std::string("ESC ") + static_cast<char>(family) + ' ' + static_cast<char>(group) + " # " +
                           static_cast<char>(letter);
  if (family == '*' && group == 'b' && (letter == 'W' || letter == 'V')) return Transfer(letter, n, at);
  if (family == '*' && group == 't' && letter == 'R') {
    static const int valid[] = {75, 100, 150, 200, 300, 600};
    if (std::find(std::begin(valid), std::end(valid), n) != std::end(valid)) resolution_ = n;
    else sheets_.Problem(name + " value", at, "raster resolution " + std::to_string(n) + " not supported");
    return;
  }
  if (family == '*' && group == 'r') {
    switch (letter) {
      case 'A': return StartRaster(n == 1);
      case 'B': raster_ = false; return;
      case 'C': raster_ = false; compression_ = 0; return;
      case 'S': rasterWidth_ = std::max(n, 0); return;
      case 'T': return;  // raster height: rows are sent one by one anyway
      case 'U':
        if (n == 1 || n == 3 || n == -3) {
          planes_ = n < 0 ? -n : n;
          palette_ = n == 1 ? Palette::Mono : n == 3 ? Palette::Rgb : Palette::Cmy;
        } else {
          sheets_.Problem(name + " value", at, std::to_string(n) + " colour planes not supported");
        }
        return;
      default: break;
    }
  }
  if (family == '*' && group == 'b' && letter == 'M') {
    if (n >= 0 && n <= 3) compression_ = n;
    else sheets_.Problem(name + " value", at, "compression mode " + std::to_string(n) + " not supported");
    return;
  }
  if (family == '*' && group == 'p' && (letter == 'X' || letter == 'Y')) {
    (letter == 'X' ? x_ : y_) = (letter == 'X' ? kPageLeft : 0) + static_cast<int64_t>(n) * kPclUnit;
    return;
  }
  Unknown(name, at);
}

void Pcl::StartRaster(bool atCursor) {
  raster_ = true;
  rasterLeft_ = atCursor ? x_ : kPageLeft;
  seeds_.assign(8, {});
  planesSent_ = 0;
}

// One plane (V) or the last plane of a row (W): `count` bytes follow the letter.
void Pcl::Transfer(uint8_t letter, int count, size_t at) {
  if (count < 0 || static_cast<size_t>(count) > size_ - i_)
    return sheets_.Stop(at, "the stream ends inside the data of a raster transfer");
  if (!raster_) StartRaster(false);
  const size_t plane = planesSent_++;
  // Planes past the eighth carry nothing a palette can show.
  if (plane < seeds_.size()) Decode(s_ + i_, static_cast<size_t>(count), seeds_[plane]);
  i_ += static_cast<size_t>(count);
  if (letter == 'W') PrintRow();
}

// Replaces `seed`, the plane's last row, with the row `count` bytes of data make.
void Pcl::Decode(const uint8_t* data, size_t count, std::vector<uint8_t>& seed) {
  if (compression_ == 3) return DeltaRow(data, count, seed);
  std::vector<uint8_t>& out = decoded_;
  out.clear();
  auto put = [&](uint8_t b, size_t times) {
    times = std::min(times, kMaxRowBytes - std::min(kMaxRowBytes, out.size()));
    out.insert(out.end(), times, b);
  };
  size_t k = 0;
  switch (compression_) {
    case 0: out.assign(data, data + std::min(count, kMaxRowBytes)); break;
    case 1:  // pairs of repeat count minus one and byte
      for (; k + 1 < count; k += 2) put(data[k + 1], data[k] + 1u);
      break;
    default:  // TIFF: n < 128 is n + 1 literal bytes, n > 128 repeats the next byte 257 - n times
      while (k < count) {
        const uint8_t n = data[k++];
        if (n < 128) {
          for (size_t j = 0; j <= n && k < count; ++j) put(data[k++], 1);
        } else if (n > 128 && k < count) {
          put(data[k++], 257u - n);
        }
      }
      break;
  }
  seed.swap(out);
}

// Delta row: changes to the plane's last row; no data repeats it.
void Pcl::DeltaRow(const uint8_t* data, size_t count, std::vector<uint8_t>& row) {
  size_t k = 0, pos = 0;
  while (k < count) {
    const uint8_t command = data[k++];
    const size_t replaced = (command >> 5) + 1u;
    size_t offset = command & 31;
    if (offset == 31) {
      uint8_t more = 255;
      while (more == 255 && k < count) offset += (more = data[k++]);
    }
    pos += offset;
    for (size_t j = 0; j < replaced && k < count; ++j, ++pos) {
      if (pos >= kMaxRowBytes) { ++k; continue; }
      if (pos >= row.size()) row.resize(pos + 1, 0);
      row[pos] = data[k++];
    }
  }
}

// The planes of the row give each dot's palette index, the first plane its lowest bit.
void Pcl::PrintRow() {
  const size_t sent = std::min(planesSent_, seeds_.size());
  size_t widest = 0;
  for (size_t p = 0; p < sent; ++p) widest = std::max(widest, seeds_[p].size());
  const int64_t width = kUnitsPerInch / resolution_;
  size_t dots = widest * 8;
  if (rasterWidth_ > 0) dots = std::min(dots, static_cast<size_t>(rasterWidth_));
  // Dots past the sheet's right edge print nothing.
  dots = std::min(dots, static_cast<size_t>(std::max<int64_t>(0, (sheets_.paperWidth() - rasterLeft_ + width - 1) / width)));
  const size_t used = std::min(sent, static_cast<size_t>(planes_));
  if (!sheets_.Spend(static_cast<int64_t>(dots * std::max<size_t>(used, 1) + 1))) return;  // the row stepped through
  inks_.assign(dots, 0);
  for (size_t p = 0; p < used; ++p) {
    const std::vector<uint8_t>& plane = seeds_[p];
    const size_t bytes = std::min(plane.size(), (dots + 7) / 8);
    for (size_t b = 0; b < bytes; ++b) {
      if (plane[b] == 0) continue;
      const size_t end = std::min(dots, b * 8 + 8);
      for (size_t d = b * 8; d < end; ++d)
        if (plane[b] & (0x80 >> (d % 8))) inks_[d] |= static_cast<uint8_t>(1u << p);
    }
  }
  for (uint8_t& dot : inks_) {  // palette index to ink
    switch (palette_) {
      case Palette::Mono: dot = dot ? ink::black : ink::none; break;
      case Palette::Cmy: break;
      case Palette::Rgb: dot = static_cast<uint8_t>(7 - (dot & 7)); break;
    }
  }
  sheets_.InkRow(rasterLeft_, y_, width, width, inks_.data(), inks_.size());
  planesSent_ = 0;
  y_ += width;
}

}  // namespace

void RenderPcl(const uint8_t* bytes, size_t size, Sheets& sheets) { Pcl(bytes, size, sheets).Run(); }

}  // namespace pagerender
