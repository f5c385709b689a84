// veltrand-pdt ports against the delivered example VELTRAND.PORTS (each of its lines
// used as its header says) and LPT1's default with a private cupsd with and without
// a default printer; and the placed page of veltrand-pdt print to a PDF file, its
// size, centre and shape measured on the PDF for every delivered record.
#include <gtest/gtest.h>
#include <png.h>
#include <sys/wait.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/cupsd.h"
#include "tests/support/pdf_read.h"
#include "tests/support/png_read.h"
#include "tests/support/scratch.h"

namespace {

struct Outcome {
  int exitCode;
  std::string out, err;
};

Outcome Pdt(const std::string& arguments) {
  const std::string line = std::string(VELTRAND_PDT_TOOL) + " " + arguments + " 2>stderr.txt >stdout.txt";
  const int status = std::system(line.c_str());
  const auto out = support::ReadBytes("stdout.txt"), err = support::ReadBytes("stderr.txt");
  return Outcome{WIFEXITED(status) ? WEXITSTATUS(status) : -1, std::string(out.begin(), out.end()),
                 std::string(err.begin(), err.end())};
}

bool HasPrinterDevice() { return std::filesystem::exists("/dev/usb/lp0") || std::filesystem::exists("/dev/lp0"); }

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

class PortsListing : public ::testing::Test {
 protected:
  void SetUp() override {
    if (HasPrinterDevice()) GTEST_SKIP() << "this machine has a printer device on LPT1";
  }
  void StartCups() {
    if (!server_) server_ = std::make_unique<support::TestCupsServer>();
    if (!server_->Started()) GTEST_SKIP() << "cupsd could not start: " << server_->WhyNot();
    ::setenv("CUPS_SERVER", server_->Socket().c_str(), 1);
  }
  void TearDown() override { ::setenv("CUPS_SERVER", (dir_.path() + "/no-cups.sock").c_str(), 1); }
  std::string Listing() {
    const Outcome r = Pdt("ports");
    EXPECT_EQ(r.exitCode, 0) << r.err;
    return r.out;
  }
  support::ScratchDirectory dir_;
  std::unique_ptr<support::TestCupsServer> server_;
};

// Every example line of the delivered VELTRAND.PORTS, its # taken away as the header
// says, maps what its explanation says and nothing of the explanation.
TEST_F(PortsListing, EveryExampleLineWorksWhenItsHashIsRemoved) {
  StartCups();
  ASSERT_TRUE(server_->AddQueue("office")) << server_->WhyNot();
  ASSERT_TRUE(server_->AddQueue("matrix")) << server_->WhyNot();
  ASSERT_TRUE(server_->AddQueue("desk", true)) << server_->WhyNot();
  std::filesystem::create_directory("Documents");
  const auto bytes = support::ReadBytes(VELTRAND_PORTS_EXAMPLE);
  const std::vector<std::string> example = Lines(std::string(bytes.begin(), bytes.end()));
  // The listing's line each example line makes, by its place among the example lines.
  const std::vector<std::string> wanted = {
      "LPT1  device /dev/usb/lp0 (VELTRAND.PORTS): does not exist (no such device)",
      "LPT1  CUPS queue (default) (VELTRAND.PORTS): ready",
      "LPT2  CUPS queue office (VELTRAND.PORTS): ready",
      "LPT2  CUPS queue, raw matrix (VELTRAND.PORTS): ready",
      "LPT3  PDF file screen.pdf (VELTRAND.PORTS): ready",
      "LPT3  PDF file ~/Documents/veltrand-{screen}-{n}.pdf (VELTRAND.PORTS): ready "
      "(the next print makes ~/Documents/veltrand-LIST-1.pdf)",
      "COM1  device /dev/ttyUSB0 (VELTRAND.PORTS): ",
      "Pages: A4, landscape for a wide picture, the picture fitted to the sheet.",
      "Pages: Letter, always portrait, the picture fitted to the sheet.",
      "Pages: Letter, landscape for a wide picture, exactly as the printer prints them.",
  };
  size_t used = 0;
  for (size_t i = 0; i < example.size(); ++i) {
    if (!std::regex_search(example[i], std::regex("^# [A-Z0-9]+ += "))) continue;  // an explanation
    std::string map;
    for (size_t j = 0; j < example.size(); ++j) map += (j == i ? example[j].substr(1) : example[j]) + "\n";
    support::WriteBytes("VELTRAND.PORTS", support::TextBytes(map));
    ASSERT_LT(used, wanted.size()) << "an example line nobody expects: " << example[i];
    const std::string listing = Listing();
    EXPECT_NE(listing.find(wanted[used]), std::string::npos) << example[i] << "\n" << listing;
    const bool portLine = wanted[used].compare(0, 6, "Pages:") != 0;
    EXPECT_EQ(listing.find("(VELTRAND.PORTS)") != std::string::npos, portLine) << example[i] << "\n" << listing;
    ++used;
  }
  EXPECT_EQ(used, wanted.size());
}

// LPT1 without a map line or printer device: the default CUPS printer when a server
// answers and has one, else a PDF in the documents folder, else in the current folder;
// the listing shows each link tried.
TEST_F(PortsListing, ShowsTheDefaultChainOfLptOneAndTheLinkTaken) {
  const std::string tried = "      by default: no printer device (/dev/usb/lp0, /dev/lp0), ";
  EXPECT_NE(Listing().find("LPT1  PDF file VELTRAND-{screen}-{n}.pdf (default): ready (the next print makes "
                           "VELTRAND-LIST-1.pdf)\n" +
                           tried + "no CUPS server, no folder ~/Documents, a PDF file in the current folder\n"),
            std::string::npos)
      << Listing();
  StartCups();
  ASSERT_TRUE(server_->AddQueue("office")) << server_->WhyNot();
  std::filesystem::create_directory("Documents");
  support::WriteBytes("Documents/VELTRAND-LIST-1.pdf", support::TextBytes("an earlier print"));
  EXPECT_NE(Listing().find("LPT1  PDF file ~/Documents/VELTRAND-{screen}-{n}.pdf (default): ready (the next print "
                           "makes ~/Documents/VELTRAND-LIST-2.pdf)\n" +
                           tried + "no default CUPS printer, a PDF file in ~/Documents\n"),
            std::string::npos)
      << Listing();
  ASSERT_TRUE(server_->AddQueue("desk", true)) << server_->WhyNot();
  EXPECT_NE(Listing().find("LPT1  CUPS queue desk (default): ready\n" + tried + "default CUPS printer desk\n"),
            std::string::npos)
      << Listing();
  // A map line for LPT1 ends the chain; the other parallel ports keep their devices.
  support::WriteBytes("VELTRAND.PORTS", support::TextBytes("PRN = out.prn\n"));
  const std::string listing = Listing();
  EXPECT_EQ(listing.find("by default"), std::string::npos) << listing;
  EXPECT_NE(listing.find("LPT2  device /dev/lp1 (default): does not exist"), std::string::npos) << listing;
}

// A refused file says so in the listing, with the reason F8 would give.
TEST_F(PortsListing, NamesWhyAFileIsRefused) {
  std::filesystem::create_directory("Documents");
  std::filesystem::create_symlink("elsewhere.pdf", "Documents/link.pdf");
  support::WriteBytes("VELTRAND.PORTS", support::TextBytes("LPT1 = ~/Documents/link.pdf\nLPT2 = ~/Nowhere/page.pdf\n"
                                                           "LPT3 = ~/Documents/VELTRAND.PDF\nCOM1 = sub/page.pdf\n"
                                         "COM2 = ~/Documents/out.prn\n"));
  const std::string listing = Listing();
  for (const std::string& line :
       {std::string("LPT1  PDF file ~/Documents/link.pdf (VELTRAND.PORTS): refused (a link, which is never followed)"),
        std::string("LPT2  PDF file ~/Nowhere/page.pdf (VELTRAND.PORTS): refused (no folder ~/Nowhere)"),
        std::string("LPT3  PDF file ~/Documents/VELTRAND.PDF (VELTRAND.PORTS): refused (one of VELTRAND's own files)"),
        std::string("COM1  PDF file sub/page.pdf (VELTRAND.PORTS): refused (a page file is a name in this folder, a "
                    "path from / or one from ~/)"),
        std::string("COM2  file ~/Documents/out.prn (VELTRAND.PORTS): refused (only a .pdf or .png file may lie in "
                    "another folder)")}) {
    EXPECT_NE(listing.find(line), std::string::npos) << line << "\nin:\n" << listing;
  }
}

// ---- the placed page ----

// A 640 x 480 picture: black (printed blank) with a frame two pixels wide and a
// ring round the centre of radius 150, in green (printed solid).
void WritePicture(const std::string& path) {
  constexpr int kWidth = 640, kHeight = 480;
  std::vector<uint8_t> rgb(static_cast<size_t>(kWidth) * kHeight * 3, 0);
  auto put = [&](int x, int y) { rgb[(static_cast<size_t>(y) * kWidth + x) * 3 + 1] = 0xAA; };
  for (int y = 0; y < kHeight; ++y) {
    for (int x = 0; x < kWidth; ++x) {
      const double r = std::hypot(x + 0.5 - kWidth / 2.0, y + 0.5 - kHeight / 2.0);
      if (x < 2 || y < 2 || x >= kWidth - 2 || y >= kHeight - 2 || std::abs(r - 150) < 2) put(x, y);
    }
  }
  png_image png{};
  png.version = PNG_IMAGE_VERSION;
  png.width = kWidth;
  png.height = kHeight;
  png.format = PNG_FORMAT_RGB;
  ASSERT_TRUE(png_image_write_to_file(&png, path.c_str(), 0, rgb.data(), 0, nullptr)) << png.message;
}

// The dark dots' box on a page read at one dot a point, and the ring's width and
// height (the dark run across the centre row and column, inside the frame).
struct Measured {
  int left = -1, top = -1, right = -1, bottom = -1;  // in points, inclusive
  double ringWidth = 0, ringHeight = 0;
};

Measured Measure(const testpdf::Dots& dots) {
  Measured m;
  for (int y = 0; y < dots.height; ++y) {
    for (int x = 0; x < dots.width; ++x) {
      if (!dots.At(x, y)) continue;
      if (m.left < 0 || x < m.left) m.left = x;
      if (m.top < 0) m.top = y;
      m.right = std::max(m.right, x);
      m.bottom = y;
    }
  }
  if (m.left < 0) return m;
  const int cx = (m.left + m.right) / 2, cy = (m.top + m.bottom) / 2;
  auto extent = [&](bool across) {
    int first = -1, last = -1;
    const int from = across ? m.left + 4 : m.top + 4, to = across ? m.right - 4 : m.bottom - 4;
    for (int i = from; i <= to; ++i) {
      if (across ? dots.At(i, cy) : dots.At(cx, i)) {
        if (first < 0) first = i;
        last = i;
      }
    }
    return first < 0 ? 0.0 : static_cast<double>(last - first + 1);
  };
  m.ringWidth = extent(true);
  m.ringHeight = extent(false);
  return m;
}

class PlacedPage : public ::testing::TestWithParam<int> {
 protected:
  support::ScratchDirectory dir_;
};

// Each delivered record's page, on Letter and on A4: landscape, the picture as large
// as fits within half-inch margins, centred, in the screen's shape (the ring round).
TEST_P(PlacedPage, FillsTheSheetInTheScreensShape) {
  WritePicture("picture.png");
  struct Sheet {
    const char* line;
    const char* size;
    double width, height;  // points, landscape
  };
  for (const Sheet& sheet : {Sheet{"", "792 x 612 pts (letter)", 792, 612},
                             Sheet{"PAPER = A4\n", "841.89 x 595.276 pts (A4)", 841.89, 595.276}}) {
    support::WriteBytes("VELTRAND.PORTS", support::TextBytes(sheet.line));
    const Outcome r =
        Pdt("print " + std::string(VELTRAND_PDT_PATH) + " " + std::to_string(GetParam()) + " picture.png page.pdf");
    ASSERT_EQ(r.exitCode, 0) << r.err;
    testpdf::Info info;
    std::string error;
    ASSERT_TRUE(testpdf::ReadInfo("page.pdf", info, error)) << error;
    EXPECT_EQ(info.pages, 1);
    EXPECT_EQ(info.size, sheet.size);
    testpdf::Dots dots;
    ASSERT_TRUE(testpdf::ReadDots("page.pdf", 1, 72, 72, dots, error)) << error;
    const Measured m = Measure(dots);
    const double width = m.right - m.left + 1, height = m.bottom - m.top + 1;
    const double roomWidth = sheet.width - 72, roomHeight = sheet.height - 72;
    // As large as fits: the whole room in one direction, within it in the other.
    EXPECT_NEAR(std::max(width / roomWidth, height / roomHeight), 1.0, 0.01) << sheet.line << width << "x" << height;
    EXPECT_LE(width, roomWidth + 1);
    EXPECT_LE(height, roomHeight + 1);
    EXPECT_NEAR(width / height, 640.0 / 480.0, 0.01);
    EXPECT_NEAR(m.left + width / 2, sheet.width / 2, 1.5);  // centred
    EXPECT_NEAR(m.top + height / 2, sheet.height / 2, 1.5);
    ASSERT_GT(m.ringHeight, 0);
    EXPECT_NEAR(m.ringWidth / m.ringHeight, 1.0, 0.01) << m.ringWidth << " x " << m.ringHeight;
  }
}

INSTANTIATE_TEST_SUITE_P(DeliveredRecords, PlacedPage, ::testing::Range(1, 10));

// ORIENTATION = PORTRAIT keeps the sheet upright; FIT = NO the printer's own page.
TEST(PlacedPageLines, PortraitAndTheExactPage) {
  support::ScratchDirectory dir;
  WritePicture("picture.png");
  support::WriteBytes("VELTRAND.PORTS", support::TextBytes("ORIENTATION = PORTRAIT\n"));
  const std::string print = "print " + std::string(VELTRAND_PDT_PATH) + " 7 picture.png page.pdf";
  ASSERT_EQ(Pdt(print).exitCode, 0);
  testpdf::Info info;
  std::string error;
  ASSERT_TRUE(testpdf::ReadInfo("page.pdf", info, error)) << error;
  EXPECT_EQ(info.size, "612 x 792 pts (letter)");
  testpdf::Dots dots;
  ASSERT_TRUE(testpdf::ReadDots("page.pdf", 1, 72, 72, dots, error)) << error;
  Measured m = Measure(dots);
  EXPECT_NEAR(m.right - m.left + 1, 540, 1.5);  // the sheet's width within its margins
  support::WriteBytes("VELTRAND.PORTS", support::TextBytes("FIT = NO\n"));
  ASSERT_EQ(Pdt(print).exitCode, 0);
  ASSERT_TRUE(testpdf::ReadDots("page.pdf", 1, 72, 72, dots, error)) << error;
  m = Measure(dots);
  EXPECT_NEAR(m.right - m.left + 1, 640 * 72 / 100.0, 1.5);  // 100 dpi, one dot a pixel
}

// A PNG page file holds the sheet drawn at the page's resolution with the picture
// placed as on a PDF's sheet: here 100 dpi, so Letter across is 1100 x 850 pixels
// and the picture 1000 x 750 of them, half an inch (50 pixels) in.
TEST(PlacedPageLines, APngPageFileIsTheSheetWithThePicturePlaced) {
  support::ScratchDirectory dir;
  WritePicture("picture.png");
  ASSERT_EQ(Pdt("print " + std::string(VELTRAND_PDT_PATH) + " 7 picture.png page.png").exitCode, 0);
  testpng::Picture png;
  std::string error;
  ASSERT_TRUE(testpng::Read("page.png", png, error)) << error;
  EXPECT_EQ(png.width, 1100);
  EXPECT_EQ(png.height, 850);
  int left = png.width, top = png.height, right = -1, bottom = -1;
  for (int y = 0; y < png.height; ++y) {
    for (int x = 0; x < png.width; ++x) {
      if (testpng::ColorAt(png, static_cast<size_t>(y) * png.width + x) == 0xFFFFFFu) continue;
      left = std::min(left, x), right = std::max(right, x), top = std::min(top, y), bottom = std::max(bottom, y);
    }
  }
  EXPECT_EQ(left, 50);
  EXPECT_EQ(top, 50);
  EXPECT_EQ(right, 1049);
  EXPECT_EQ(bottom, 799);
}

// veltrand-pdt render keeps the printer's exact page and places it with --fit.
TEST(PlacedPageLines, RenderFitsThePageOnlyWhenAsked) {
  support::ScratchDirectory dir;
  WritePicture("picture.png");
  ASSERT_EQ(Pdt("print " + std::string(VELTRAND_PDT_PATH) + " 7 picture.png page.prn").exitCode, 0);
  const std::string render = "render " + std::string(VELTRAND_PDT_PATH) + " 7 page.prn page.pdf --paper a4";
  testpdf::Dots dots;
  std::string error;
  for (const bool fit : {false, true}) {
    const Outcome r = Pdt(render + (fit ? " --fit" : ""));
    ASSERT_EQ(r.exitCode, 0) << r.err;
    testpdf::Info info;
    ASSERT_TRUE(testpdf::ReadInfo("page.pdf", info, error)) << error;
    EXPECT_EQ(info.size, fit ? "841.89 x 595.276 pts (A4)" : "595.276 x 841.89 pts (A4)");
    ASSERT_TRUE(testpdf::ReadDots("page.pdf", 1, 72, 72, dots, error)) << error;
    const Measured m = Measure(dots);
    EXPECT_NEAR(m.bottom - m.top + 1, fit ? 595.276 - 72 : 480 * 72 / 100.0, 1.5) << fit;
  }
}

}  // namespace
