// veltrand-pdt render: the page of a stream as PNG and PDF, read back through
// libpng and poppler (pdfinfo, pdftoppm), and its exit codes and messages; and
// veltrand-pdt ports, where the ports lead.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "tests/support/pdf_read.h"
#include "tests/support/png_read.h"
#include "tests/support/pseudo_terminal.h"
#include "tests/support/scratch.h"

namespace {

struct Outcome {
  int exitCode;
  std::string err;
};

// Runs veltrand-pdt; its standard output stays in stdout.txt.
Outcome Pdt(const std::string& arguments) {
  const std::string line = std::string(VELTRAND_PDT_TOOL) + " " + arguments + " 2>stderr.txt >stdout.txt";
  const int status = std::system(line.c_str());
  const auto err = support::ReadBytes("stderr.txt");
  // A child killed by a signal has no exit code; -1 stands for that and matches none of the codes
  // expected here.
  return Outcome{WIFEXITED(status) ? WEXITSTATUS(status) : -1, std::string(err.begin(), err.end())};
}

const std::string kTable = VELTRAND_PDT_PATH;

// Two raster rows for the 100 dpi LaserJet record (7): dots 0 and 2, then dot 1.
const char kStream[] = "\x1b" "E\x1b*t100R\x1b*r1A\x1b*b1W\xA0\x1b*b1W\x40\x1b*rB\f\x1b" "E";

class Render : public ::testing::Test {
 protected:
  // dir_ is constructed before SetUp runs, so the scratch directory already exists when page.prn
  // is written.
  void SetUp() override { support::WriteBytes("page.prn", support::TextBytes(kStream)); }
  support::ScratchDirectory dir_;
};

TEST_F(Render, PngHoldsTheDotsWhereThePrinterPutsThem) {
  const Outcome r = Pdt("render " + kTable + " 7 page.prn page.png");
  ASSERT_EQ(r.exitCode, 0) << r.err;
  EXPECT_EQ(r.err, "");
  testpng::Picture png;
  std::string error;
  ASSERT_TRUE(testpng::Read("page.png", png, error)) << error;
  EXPECT_EQ(png.width, 850);   // 8.5 inches at 100 dpi
  EXPECT_EQ(png.height, 1100);
  // The logical page starts a quarter inch in, the cursor half an inch down.
  auto at = [&](int x, int y) { return testpng::ColorAt(png, static_cast<size_t>(50 + y) * png.width + 25 + x); };
  // The high bit is the leftmost dot: 0xA0 is 1010 0000, so dots 0 and 2 of the first row are
  // black, and 0x40 is 0100 0000, so dot 1 of the second. at(0, 0) is pixel (25, 50) of the page.
  EXPECT_EQ(at(0, 0), 0x000000u);
  EXPECT_EQ(at(1, 0), 0xFFFFFFu);
  EXPECT_EQ(at(2, 0), 0x000000u);
  EXPECT_EQ(at(0, 1), 0xFFFFFFu);
  EXPECT_EQ(at(1, 1), 0x000000u);
  EXPECT_EQ(at(-1, 0), 0xFFFFFFu);
}

TEST_F(Render, PdfHasThePaperAndSharpDots) {
  for (const char* paper : {"letter", "a4"}) {
    const Outcome r = Pdt("render " + kTable + " 7 page.prn page.pdf --paper " + paper);
    ASSERT_EQ(r.exitCode, 0) << r.err;
    testpdf::Info info;
    std::string error;
    ASSERT_TRUE(testpdf::ReadInfo("page.pdf", info, error)) << error;
    EXPECT_EQ(info.pages, 1);
    EXPECT_EQ(info.size, std::string(paper) == "a4" ? "595.276 x 841.89 pts (A4)" : "612 x 792 pts (letter)");
  }
  // The dots where the PNG has them: a quarter inch in, half an inch down.
  testpdf::Dots dots;
  std::string error;
  // page.pdf is now the A4 page of the loop's last pass. Reading it at 100 dpi, the record's own
  // resolution, gives one pixel a dot, so the offsets 25 and 50 of the PNG test hold here too.
  ASSERT_TRUE(testpdf::ReadDots("page.pdf", 1, 100, 100, dots, error)) << error;
  auto ink = [&](int x, int y) { return dots.At(25 + x, 50 + y); };
  EXPECT_TRUE(ink(0, 0));
  EXPECT_FALSE(ink(1, 0));
  EXPECT_TRUE(ink(2, 0));
  EXPECT_FALSE(ink(0, 1));
  EXPECT_TRUE(ink(1, 1));
  EXPECT_FALSE(ink(-1, 0));
}

TEST_F(Render, SaysWhatItCannotDo) {
  support::WriteBytes("odd.prn", support::TextBytes("\x1b&l0O\x1b*b1W\x80"));
  // The command announces nine raster bytes and one follows, so the stream ends inside it.
  support::WriteBytes("cut.prn", support::TextBytes("\x1b*b9W\x80"));
  struct Case {
    std::string arguments;
    int exitCode;
    std::string message;  // the start of standard error
  };
  // Exit code 2 is for a command line that is wrong in itself, 1 for a file or record that fails.
  // A command that is not understood is reported but still exits with 0.
  const Case cases[] = {
      {"render " + kTable + " 7 page.prn page.txt", 2, "veltrand-pdt: the output is a .pdf or .png file"},
      {"render " + kTable + " 7 page.prn page.pdf --paper legal", 2, "veltrand-pdt: the paper is letter or a4"},
      {"render " + kTable + " 7 page.prn page.png --paper", 2, "veltrand-pdt: --paper needs a value"},
      {"render " + kTable + " 7 page.prn", 2, "veltrand-pdt: wrong number of arguments for render"},
      {"render " + kTable + " 0 page.prn page.png", 2, "veltrand-pdt: the record number is 1 to 32767"},
      {"render " + kTable + " 99 page.prn page.png", 1, "veltrand-pdt: record 99 is past the end of " + kTable},
      {"render NO-SUCH.PDT 7 page.prn page.png", 1, "veltrand-pdt: cannot read NO-SUCH.PDT"},
      {"render " + kTable + " 7 NO-SUCH.PRN page.png", 1, "veltrand-pdt: cannot read NO-SUCH.PRN"},
      {"render " + kTable + " 7 page.prn no-such-folder/page.png", 1, "veltrand-pdt: cannot write"},
      {"render " + kTable + " 7 odd.prn odd.png", 0,
       "veltrand-pdt: odd.prn: offset 0: command ESC & l # O not understood\n"},
      {"render " + kTable + " 7 cut.prn cut.png", 1, "veltrand-pdt: cut.prn: offset 0: the stream ends inside"},
  };
  for (const Case& c : cases) {
    const Outcome r = Pdt(c.arguments);
    EXPECT_EQ(r.exitCode, c.exitCode) << c.arguments;
    EXPECT_EQ(r.err.substr(0, c.message.size()), c.message) << c.arguments;
  }
  // A stream cut short still leaves the page it made so far.
  EXPECT_FALSE(support::ReadBytes("cut.png").empty());
}

TEST(Ports, SaysWhereEachPortLeadsAndWhatAPrintWouldFind) {
  support::ScratchDirectory dir;
  // Gives COM1 a real terminal device without any hardware. It must stay open until the tool has
  // run, or the port would not be ready.
  testpty::PseudoTerminal printer;
  ASSERT_TRUE(printer.ok());
  // /dev/null exists but is no printer, which tells that refusal apart from the missing device on
  // COM2. COM3 is left out so that its default shows.
  support::WriteBytes("VELTRAND.PORTS", support::TextBytes("LPT1 = screen.pdf\nLPT2 = out.prn\nLPT3 = /dev/null\n"
                                                             "COM1 = " + printer.slavePath() + "\nCOM2 = /dev/no-such\n"
                                                             "COM4 = CUPS: office\n"));
  ::setenv("CUPS_SERVER", (dir.path() + "/no-server.sock").c_str(), 1);  // a server nobody runs
  const Outcome r = Pdt("ports");
  ::unsetenv("CUPS_SERVER");
  ASSERT_EQ(r.exitCode, 0) << r.err;
  const auto out = support::ReadBytes("stdout.txt");
  const std::string listing(out.begin(), out.end());
  // The COM3 text stops before its state, which depends on the machine's own serial ports. The
  // other texts end in a newline, so nothing may follow them on their line.
  for (const std::string& line : {
           std::string("LPT1  PDF file screen.pdf (VELTRAND.PORTS): ready\n"),
           std::string("LPT2  file out.prn (VELTRAND.PORTS): ready\n"),
           std::string("LPT3  device /dev/null (VELTRAND.PORTS): does not exist (no printer or serial device)\n"),
           "COM1  device " + printer.slavePath() + " (VELTRAND.PORTS): ready\n",
           std::string("COM2  device /dev/no-such (VELTRAND.PORTS): timed out or not turned on (no such device)\n"),
           std::string("COM3  device /dev/ttyS2 (default): "),
           std::string("COM4  CUPS queue office (VELTRAND.PORTS): timed out or not turned on (no CUPS server)\n"),
           std::string("PRN is LPT1 and AUX is COM1.\n"),
       }) {
    EXPECT_NE(listing.find(line), std::string::npos) << line << "in:\n" << listing;
  }
}

}  // namespace
