// The port layer's own rules: the BIOS status byte made from the kernel's
// printer status, the port map (VELTRAND.PORTS) that sends a port to a device,
// a file or a page file, and the page files made when their port closes, on the
// real (not simulated) path.
#include "platform/ports/ports.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>

#include "platform/ports/sim/sim_ports.h"
#include "tests/support/scratch.h"

namespace {

TEST(KernelStatusByte, ReadyIs0x90) { EXPECT_EQ(ports::BiosPrinterStatus(0xD8, false), 0x90); }

// A scratch directory as the current one, for the port map file, and no port simulated.
class PortMapTest : public ::testing::Test {
 protected:
  void SetUp() override { ports::ResetSimulation(); }
  support::ScratchDirectory dir_;
};

TEST_F(PortMapTest, DefaultTargetsAreTheHostDevices) {
  EXPECT_EQ(ports::PortTarget("COM1"), "/dev/ttyS0");
  EXPECT_EQ(ports::PortTarget("aux"), "/dev/ttyS0");
  EXPECT_EQ(ports::PortTarget("COM4"), "/dev/ttyS3");
  const std::string lpt2 = std::filesystem::exists("/dev/usb/lp1") ? "/dev/usb/lp1" : "/dev/lp1";
  EXPECT_EQ(ports::PortTarget("LPT2"), lpt2);
  EXPECT_EQ(ports::PortTarget("PRN"), ports::PortTarget("LPT1"));
  EXPECT_EQ(ports::PortTarget("OUTPUT.PRN"), "");
}

TEST(PortMapText, MapsEachPortByItsLastLine) {
  struct Case {
    const char* text;
    const char* port;
    std::optional<std::string> target;
  };
  const Case cases[] = {
      {"LPT1 = a.prn\n", "LPT1", "a.prn"},
      {"LPT1 = a.prn\n", "prn", "a.prn"},            // PRN is LPT1, any case
      {"aux=\tb.out \r\n", "COM1", "b.out"},          // AUX is COM1; blanks and CR trimmed
      {"LPT1 = a.prn\nlpt1 = b.prn\n", "LPT1", "b.prn"},  // the last line wins
      {"LPT1 = b.prn\nLPT1 =   # only a comment\n", "LPT1", "b.prn"},  // an empty target maps nothing
      {"LPT1 # = hidden.prn\n", "LPT1", std::nullopt},   // the comment starts before '='
      {"LPT1 = page.pdf      # the page as a PDF\n", "LPT1", "page.pdf"},  // blanks and '#' end the target
      {"LPT1 = page.pdf\t# a tab before it\n", "LPT1", "page.pdf"},
      {"LPT1 = page#2.pdf # the second\n", "LPT1", "page#2.pdf"},       // a '#' inside a name stays
      {"#LPT1 = page.pdf\n", "LPT1", std::nullopt},                   // a line of the example, unused
      {"   # LPT1 = page.pdf\n", "LPT1", std::nullopt},
      {"LPT1 =# a comment\n", "LPT1", std::nullopt},                  // no target before the '#'
      {"LPT1 = ~/Documents/veltrand-{screen}-{n}.pdf  # each print\n", "LPT1",
       "~/Documents/veltrand-{screen}-{n}.pdf"},
      {"LPT1 a.prn\n", "LPT1", std::nullopt},            // no '='
      {"LPT4 = a.prn\nCOM5 = b\n", "LPT4", std::nullopt},  // no such port
      {"LPT1 = x = y\n", "LPT1", "x = y"},              // the first '=' splits
      {"COM4 = /dev/ttyUSB0", "COM4", "/dev/ttyUSB0"},   // no newline at the end
      {"LPT1 = a.prn\n", "OUTPUT.PRN", std::nullopt},   // a file name is no port
      {"", "LPT1", std::nullopt},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ports::MapTarget(c.text, c.port), c.target) << c.text << " / " << c.port;
  }
}

TEST_F(PortMapTest, OnlyTheFirst64KBOfThePortMapAreRead) {
  std::string map = "LPT1 = first.prn\n" + std::string(70000, '#') + "\nLPT1 = late.prn\n";
  support::WriteBytes("VELTRAND.PORTS", support::TextBytes(map));
  EXPECT_EQ(ports::PortTarget("LPT1"), "first.prn");
}

TEST(PortMapText, ThePaperLineChoosesA4OrLetter) {
  struct Case {
    const char* text;
    ports::Paper paper;
  };
  const Case cases[] = {
      {"", ports::Paper::Letter},
      {"PAPER = A4\n", ports::Paper::A4},
      {"paper=a4", ports::Paper::A4},
      {"PAPER = A4\nPAPER = LETTER\n", ports::Paper::Letter},  // the last line wins
      {"PAPER = A3\n", ports::Paper::Letter},                   // no other size: Letter
      {"# PAPER = A4\n", ports::Paper::Letter},
      {"LPT1 = PAPER = A4\n", ports::Paper::Letter},            // a port's target, not the paper
  };
  for (const Case& c : cases) EXPECT_EQ(ports::PaperIn(c.text), c.paper) << c.text;
}

TEST(PortMapText, OrientationAndFitLinesChooseHowPagesAreMade) {
  struct Case {
    const char* text;
    bool portrait, fit;
    ports::Paper paper;
  };
  const Case cases[] = {
      {"", false, true, ports::Paper::A4},  // the paper given when no line says
      {"ORIENTATION = PORTRAIT\nFIT = NO\nPAPER = LETTER\n", true, false, ports::Paper::Letter},
      {"orientation=portrait   # upright\nfit = no\n", true, false, ports::Paper::A4},
      {"ORIENTATION = PORTRAIT\nORIENTATION = LANDSCAPE\n", false, true, ports::Paper::A4},  // the last line wins
      {"FIT = YES\n# FIT = NO\n", false, true, ports::Paper::A4},
  };
  for (const Case& c : cases) {
    const ports::PageSetup setup = ports::PageSetupIn(c.text, ports::Paper::A4);
    EXPECT_EQ(setup.portrait, c.portrait) << c.text;
    EXPECT_EQ(setup.fit, c.fit) << c.text;
    EXPECT_EQ(setup.paper, c.paper) << c.text;
  }
}

// Without a PAPER line the paper is the system's: libpaper's (PAPERSIZE, PAPERCONF),
// then the locale's LC_PAPER (A4 in the C locale, as glibc gives it).
TEST_F(PortMapTest, ThePaperOfTheSystemIsTheDefault) {
  EXPECT_EQ(ports::SystemPaper(), ports::Paper::Letter);  // the scratch folder sets PAPERSIZE=letter
  ::setenv("PAPERSIZE", "a4", 1);
  EXPECT_EQ(ports::SystemPaper(), ports::Paper::A4);
  EXPECT_EQ(ports::PageSetupNow().paper, ports::Paper::A4);
  support::WriteBytes("VELTRAND.PORTS", support::TextBytes("PAPER = LETTER\n"));
  EXPECT_EQ(ports::PageSetupNow().paper, ports::Paper::Letter);
  ::unsetenv("PAPERSIZE");
  support::WriteBytes("papersize", support::TextBytes("letter\n"));
  ::setenv("PAPERCONF", (dir_.path() + "/papersize").c_str(), 1);
  EXPECT_EQ(ports::SystemPaper(), ports::Paper::Letter);
  ::setenv("PAPERCONF", (dir_.path() + "/no-such-file").c_str(), 1);
  const char* locale = ::getenv("LC_ALL");
  const std::optional<std::string> previous = locale ? std::optional<std::string>(locale) : std::nullopt;
  ::setenv("LC_ALL", "C", 1);
  EXPECT_EQ(ports::SystemPaper(), ports::Paper::A4);
  if (previous) ::setenv("LC_ALL", previous->c_str(), 1);
  else ::unsetenv("LC_ALL");
  ::unsetenv("PAPERCONF");
  ::setenv("PAPERSIZE", "letter", 1);
}

// Page makers for the tests: one that writes the paper and the stream back, one that fails.
bool EchoPages(const std::vector<uint8_t>& stream, ports::PageFormat format, const ports::PageSetup& setup, std::string* file,
               std::string*) {
  *file = std::string(format == ports::PageFormat::Pdf ? "PDF " : "PNG ") +
          (setup.paper == ports::Paper::A4 ? "A4 " : "LETTER ") + std::string(stream.begin(), stream.end());
  return true;
}

bool FailingPages(const std::vector<uint8_t>&, ports::PageFormat, const ports::PageSetup&, std::string*,
                  std::string* error) {
  *error = "no page today";
  return false;
}

class PageFileTest : public PortMapTest {
 protected:
  void TearDown() override { ports::InstallPageMaker(nullptr); }
  // Prints `text` through `name` and closes it; the close's result.
  bool Print(const std::string& name, const std::string& text) {
    const int handle = ports::Open(name);
    EXPECT_GE(handle, 0) << name;
    if (handle < 0) return false;
    EXPECT_EQ(ports::Write(handle, reinterpret_cast<const uint8_t*>(text.data()), text.size()), text.size());
    return ports::Close(handle);
  }
};

TEST_F(PageFileTest, APageFileGetsThePageMadeWhenItsPortCloses) {
  ports::InstallPageMaker(EchoPages);
  support::WriteBytes("VELTRAND.PORTS", support::TextBytes("LPT1 = page.pdf\nLPT2 = page.png\nPAPER = A4\n"));
  ASSERT_TRUE(Print("LPT1", "first"));
  EXPECT_EQ(support::ReadBytes("page.pdf"), support::TextBytes("PDF A4 first"));
  ASSERT_TRUE(Print("LPT1", "second"));  // replaced, not added to
  EXPECT_EQ(support::ReadBytes("page.pdf"), support::TextBytes("PDF A4 second"));
  ASSERT_TRUE(Print("LPT2", "dots"));
  EXPECT_EQ(support::ReadBytes("page.png"), support::TextBytes("PNG A4 dots"));
  ASSERT_TRUE(Print("direct.PDF", "named"));  // a plain file name by its ending too
  EXPECT_EQ(support::ReadBytes("direct.PDF"), support::TextBytes("PDF A4 named"));
  EXPECT_EQ(ports::LastDocumentError(), "");
}

TEST_F(PageFileTest, APageThatCannotBeMadeLeavesTheOldFileAndSaysWhy) {
  support::WriteBytes("page.pdf", support::TextBytes("the old page"));
  ports::InstallPageMaker(FailingPages);
  EXPECT_FALSE(Print("page.pdf", "bytes"));
  EXPECT_EQ(ports::LastDocumentError(), "no page today");
  EXPECT_EQ(support::ReadBytes("page.pdf"), support::TextBytes("the old page"));
  EXPECT_TRUE(Print("plain.prn", "bytes"));  // the next close has no page and no reason
  EXPECT_EQ(ports::LastDocumentError(), "");
}

TEST_F(PageFileTest, WithoutAPageMakerAPageFileCannotBeOpened) {
  EXPECT_LT(ports::Open("page.png"), 0);
  EXPECT_FALSE(std::filesystem::exists("page.png"));
  ports::InstallPageMaker(EchoPages);
  EXPECT_LT(ports::Open("VELTRAND.PNG"), 0);  // the program's own names stay refused
}

}  // namespace
