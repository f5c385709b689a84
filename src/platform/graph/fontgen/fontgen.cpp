// Build-time generator of the font tables: reads an 8 x 8 PSF console font (plain
// or gzip-compressed) and a Hershey font in JHF form, and writes a C++ source with
//   fonts::data::bitmap[256][8]      the 8 x 8 glyphs by character code (CP437 order)
//   fonts::data::strokeGlyphs[96]    the stroked glyphs of characters 32..127
//   fonts::data::strokePoints[]      their points (pen lifts marked)
// Usage: fontgen PSF JHF OUTPUT. A damaged or missing file ends it with a message.
#include <zlib.h>

#include <cstdint>
#include <cstdio>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "platform/graph/fontgen/cp437.h"

namespace {

bool ReadCompressed(const char* path, std::vector<uint8_t>& out) {
  gzFile file = gzopen(path, "rb");
  if (file == nullptr) return false;
  uint8_t buffer[8192];
  int n;
  while ((n = gzread(file, buffer, sizeof buffer)) > 0) out.insert(out.end(), buffer, buffer + n);
  bool ok = n == 0;
  gzclose(file);
  return ok;
}

// Decodes one UTF-8 character at s[i], moving i past it.
uint32_t NextCodePoint(const std::string& s, size_t& i) {
  auto c = static_cast<unsigned char>(s[i++]);
  if (c < 0x80) return c;
  int extra = c >= 0xF0 ? 3 : c >= 0xE0 ? 2 : 1;
  uint32_t cp = c & (0x3F >> extra);
  for (int k = 0; k < extra && i < s.size(); ++k) cp = cp << 6 | (static_cast<unsigned char>(s[i++]) & 0x3F);
  return cp;
}

// PSF version 1 with 8-pixel-high glyphs and a Unicode table: glyph rows by code point.
bool ParsePsf(const std::vector<uint8_t>& psf, std::map<uint32_t, const uint8_t*>& glyphs, std::string& error) {
  if (psf.size() < 4 || psf[0] != 0x36 || psf[1] != 0x04) return error = "not a PSF1 font", false;
  unsigned mode = psf[2], height = psf[3];
  size_t count = (mode & 1) ? 512 : 256;
  if (height != 8) return error = "glyphs are not 8 pixels high", false;
  if (!(mode & 2)) return error = "the font has no Unicode table", false;
  size_t tableStart = 4 + count * height;
  if (psf.size() < tableStart) return error = "the font is truncated", false;
  size_t pos = tableStart;
  for (size_t glyph = 0; glyph < count; ++glyph) {
    bool inSequence = false;
    for (;;) {
      if (pos + 2 > psf.size()) return error = "the Unicode table is truncated", false;
      uint32_t value = psf[pos] | psf[pos + 1] << 8;
      pos += 2;
      if (value == 0xFFFF) break;
      if (value == 0xFFFE) inSequence = true;
      if (!inSequence && !glyphs.count(value)) glyphs[value] = &psf[4 + glyph * height];
    }
  }
  return true;
}

struct StrokeGlyph {
  int left = 0, right = 0;
  std::vector<std::pair<int, int>> points;  // (-128, -128) lifts the pen
};

// JHF: per glyph a 5-column number, a 3-column count of pairs, then the pairs as
// characters offset from 'R'; the first pair is the left and right bound, " R" lifts
// the pen. A glyph may continue on further lines.
bool ParseJhf(const std::string& text, std::vector<StrokeGlyph>& glyphs, std::string& error) {
  std::istringstream in(text);
  std::string line, record;
  std::vector<std::string> records;
  while (std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.empty()) continue;
    record += line;
    if (record.size() < 8) return error = "a glyph line is too short", false;
    int pairs = std::atoi(record.substr(5, 3).c_str());
    if (pairs <= 0) return error = "a glyph has no bounds", false;
    if (record.size() >= 8 + 2 * static_cast<size_t>(pairs)) {
      records.push_back(record.substr(0, 8 + 2 * static_cast<size_t>(pairs)));
      record.clear();
    }
  }
  if (!record.empty()) return error = "the last glyph is truncated", false;
  for (const std::string& r : records) {
    StrokeGlyph g;
    g.left = r[8] - 'R';
    g.right = r[9] - 'R';
    for (size_t i = 10; i + 1 < r.size(); i += 2) {
      if (r[i] == ' ' && r[i + 1] == 'R')
        g.points.emplace_back(-128, -128);
      else
        g.points.emplace_back(r[i] - 'R', r[i + 1] - 'R');
    }
    glyphs.push_back(std::move(g));
  }
  if (glyphs.size() < 95) return error = "fewer than 95 glyphs", false;
  return true;
}

void WriteBitmap(std::ostream& out, const std::map<uint32_t, const uint8_t*>& glyphs) {
  out << "// clang-format off\nconst uint8_t bitmap[256][8] = {\n";
  for (int code = 0; code < 256; ++code) {
    uint32_t cp = code < 0x20 || code == 0x7F ? 0 : code < 0x80 ? static_cast<uint32_t>(code) : 0;
    if (code >= 0x80) {
      size_t i = 0;
      const std::string& row = cp437Upper[(code - 0x80) / 16];
      for (int k = 0; k <= (code - 0x80) % 16; ++k) cp = NextCodePoint(row, i);
    }
    auto it = cp ? glyphs.find(cp) : glyphs.end();
    out << "    {";
    for (int r = 0; r < 8; ++r) {
      char hex[8];
      std::snprintf(hex, sizeof hex, "0x%02X", it == glyphs.end() ? 0 : it->second[r]);
      out << hex << (r < 7 ? ", " : "");
    }
    out << "},  // " << code << "\n";
  }
  out << "};\n// clang-format on\n\n";
}

void WriteStrokes(std::ostream& out, const std::vector<StrokeGlyph>& glyphs) {
  out << "// clang-format off\nconst StrokeGlyph strokeGlyphs[96] = {\n";
  size_t offset = 0;
  for (size_t i = 0; i < 96; ++i) {
    const StrokeGlyph& g = glyphs[i < glyphs.size() ? i : 0];
    out << "    {" << g.left << ", " << g.right << ", " << offset << ", " << g.points.size() << "},  // "
        << (i + 32) << "\n";
    offset += g.points.size();
  }
  out << "};\nconst int8_t strokePoints[][2] = {\n";
  for (size_t i = 0; i < 96; ++i) {
    const StrokeGlyph& g = glyphs[i < glyphs.size() ? i : 0];
    out << "    ";
    for (const auto& p : g.points) out << "{" << p.first << ", " << p.second << "}, ";
    out << " // " << (i + 32) << "\n";
  }
  out << "    {-128, -128},  // guard\n};\n// clang-format on\n";
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: fontgen PSF JHF OUTPUT\n");
    return 2;
  }
  std::vector<uint8_t> psf, jhf;
  if (!ReadCompressed(argv[1], psf)) return std::fprintf(stderr, "fontgen: cannot read %s\n", argv[1]), 1;
  if (!ReadCompressed(argv[2], jhf)) return std::fprintf(stderr, "fontgen: cannot read %s\n", argv[2]), 1;
  std::map<uint32_t, const uint8_t*> bitmap;
  std::vector<StrokeGlyph> strokes;
  std::string error;
  if (!ParsePsf(psf, bitmap, error)) return std::fprintf(stderr, "fontgen: %s: %s\n", argv[1], error.c_str()), 1;
  if (!ParseJhf(std::string(jhf.begin(), jhf.end()), strokes, error))
    return std::fprintf(stderr, "fontgen: %s: %s\n", argv[2], error.c_str()), 1;
  std::ostringstream out;
  out << "// Generated by fontgen from " << argv[1] << " and " << argv[2] << ". Do not edit.\n"
      << "#include \"platform/graph/font_data.h\"\n\nnamespace fonts::data {\n\n";
  WriteBitmap(out, bitmap);
  WriteStrokes(out, strokes);
  out << "\n}  // namespace fonts::data\n";
  std::ofstream file(argv[3], std::ios::binary);
  file << out.str();
  if (!file.flush()) return std::fprintf(stderr, "fontgen: cannot write %s\n", argv[3]), 1;
  return 0;
}
