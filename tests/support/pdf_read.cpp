// The PDF readers of pdf_read.h, through pdfinfo and pdftoppm.
#include "tests/support/pdf_read.h"

#include <sys/wait.h>

#include <algorithm>
#include <cstdlib>
#include <cstdio>
#include <filesystem>
#include <sstream>

#include "pagerender/files/page_files.h"
#include "tests/support/scratch.h"

namespace testpdf {

namespace {

// Runs a command line, its standard output into `out`; true when it exits with 0.
bool Run(const std::string& line, std::string& out) {
  out.clear();
  // The error output is joined in, so that a failing tool's own words reach the caller's error
  // text.
  FILE* pipe = ::popen((line + " 2>&1").c_str(), "r");
  if (pipe == nullptr) return false;
  char buffer[4096];
  size_t n;
  while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) out.append(buffer, n);
  const int status = ::pclose(pipe);
  // The exit code means something only after a normal exit; a command ended by a signal counts as
  // failed.
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// Single quotes keep the shell from splitting or expanding the path; the text must hold no single
// quote itself.
std::string Quoted(const std::string& text) { return "'" + text + "'"; }

// Whether poppler's grey of the ink's colour is dark (its weights of red, green, blue).
bool Dark(uint8_t ink) {
  const uint32_t rgb = pagerender::InkColour(ink);
  // The weights add up to 1, so the grey stays within 0 to 255. 0xFF0000 gives 76.5 and is dark;
  // 0xFFFF00 gives about 227 and is not.
  return 0.3 * (rgb >> 16) + 0.59 * ((rgb >> 8) & 0xFF) + 0.11 * (rgb & 0xFF) < 128;
}

}  // namespace

bool ReadInfo(const std::string& path, Info& info, std::string& error) {
  std::string out;
  if (!Run("pdfinfo " + Quoted(path), out)) {
    error = "pdfinfo (poppler-utils) failed: " + out;
    return false;
  }
  std::istringstream lines(out);
  for (std::string line; std::getline(lines, line);) {
    const size_t colon = line.find(':');
    if (colon == std::string::npos) continue;
    const std::string key = line.substr(0, colon);
    // Skips the padding after the colon: "Pages:   2" gives "2".
    const std::string value = line.substr(line.find_first_not_of(' ', colon + 1));
    if (key == "Pages") info.pages = std::stoi(value);
    if (key == "Page size") info.size = value;
  }
  return true;
}

bool ReadDots(const std::string& path, int page, int xDpi, int yDpi, Dots& dots, std::string& error) {
  const std::string base = "pdf-dots";
  // Drawn at four times the resolution, so each dot becomes a block of 4 x 4 pixels. With
  // -singlefile the output is named after base alone, without a page number.
  const std::string line = "pdftoppm -gray -singlefile -f " + std::to_string(page) + " -l " + std::to_string(page) +
                           " -rx " + std::to_string(4 * xDpi) + " -ry " + std::to_string(4 * yDpi) + " " +
                           Quoted(path) + " " + base;
  std::string out;
  if (!Run(line, out)) {
    error = "pdftoppm (poppler-utils) failed: " + out;
    return false;
  }
  const auto pgm = support::ReadBytes(base + ".pgm");
  // Removed once read, so that a later call cannot take this picture for its own.
  std::filesystem::remove(base + ".pgm");
  // The copy gives sscanf a text that ends; the picture's bytes carry no closing NUL of their own.
  const std::string header(pgm.begin(), pgm.begin() + std::min<size_t>(pgm.size(), 64));
  int width = 0, height = 0, maxValue = 0, used = 0;
  // %n stores the length of the header read and is not counted in the result, so 3 is a full
  // match. The + 1 is the single whitespace byte between the header and the pixels.
  if (std::sscanf(header.c_str(), "P5 %d %d %d%n", &width, &height, &maxValue, &used) != 3 ||
      maxValue != 255 || pgm.size() < static_cast<size_t>(used) + 1 + static_cast<size_t>(width) * height) {
    error = "pdftoppm wrote no grey picture";
    return false;
  }
  const uint8_t* pixels = pgm.data() + used + 1;
  dots.width = width / 4;
  dots.height = height / 4;
  dots.dark.assign(static_cast<size_t>(dots.width) * dots.height, false);
  for (int y = 0; y < dots.height; ++y) {
    for (int x = 0; x < dots.width; ++x) {
      // Samples inside the block, away from its blended edges: dot (1, 0) reads the pixel at
      // column 6, row 2.
      const uint8_t centre = pixels[static_cast<size_t>(4 * y + 2) * width + 4 * x + 2];
      dots.dark[static_cast<size_t>(y) * dots.width + x] = centre < 128;
    }
  }
  return true;
}

int WrongDots(const std::string& path, int page, const pagerender::Page& expected, int dpi, std::string& error) {
  Dots dots;
  // -1 means that no comparison was made, as against 0 for a page that matches.
  if (!ReadDots(path, page, dpi, dpi, dots, error)) return -1;
  // One dot of difference is allowed each way, since the page size in dots may be rounded
  // differently.
  if (std::abs(dots.width - expected.width) > 1 || std::abs(dots.height - expected.height) > 1) {
    error = "page " + std::to_string(page) + " is " + std::to_string(dots.width) + " x " + std::to_string(dots.height) +
            " dots, not " + std::to_string(expected.width) + " x " + std::to_string(expected.height);
    return -1;
  }
  int wrong = 0;
  for (int y = 0; y < dots.height; ++y) {
    for (int x = 0; x < dots.width; ++x) {
      if (dots.At(x, y) == Dark(expected.At(x, y))) continue;
      // The places of the first five wrong dots go into error, while the result counts them all.
      if (++wrong <= 5) error += "dot (" + std::to_string(x) + ", " + std::to_string(y) + ") ";
    }
  }
  return wrong;
}

}  // namespace testpdf
