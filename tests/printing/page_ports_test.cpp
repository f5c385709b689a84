// F8 to a port that VELTRAND.PORTS maps to a .pdf or .png file: the file holds the
// page the printer would have printed from the bytes the same print sends to a file
// of raw bytes, each print replaces it, and a target that may not be written is
// refused before anything is printed.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <string>

#include "printdev/record.h"
#include "printdev/render/page.h"
#include "printdev/render/page_files.h"
#include "tests/printing/print_fixture.h"
#include "tests/support/pdf_read.h"
#include "tests/support/scratch.h"

namespace {

using printtest::ProgramTest;

constexpr int kFx80 = 1, kLaserJet100 = 4;  // records of the delivered table

// The page the delivered table's record `record` prints from `stream`.
pagerender::Rendering RenderWith(int record, const std::vector<uint8_t>& stream, pagerender::Paper paper) {
  const auto table = support::ReadBytes("VELTRAND.PDT");
  pagerender::Printer printer;
  EXPECT_TRUE(pagerender::PrinterForRecord(table.data() + (record - 1) * printdev::kRecordSize, printer));
  return pagerender::RenderStream(stream.data(), stream.size(), printer, paper);
}

class PagePorts : public ProgramTest {
 protected:
  // One print of the LIST screen through `port` with record `record`.
  void PrintThrough(int record, const std::string& port, int prints = 1) {
    WriteFile("VELTRAND.PRT", printtest::SettingsFile("TEST", record, port));
    std::string script;
    for (int i = 0; i < prints; ++i) script += "key F8\n";
    const sim::RunResult result = fixture::RunScriptText(script);
    ASSERT_EQ(result.exitCode, 0) << result.error;
  }
  void Map(const std::string& text) { WriteFile("VELTRAND.PORTS", support::TextBytes(text)); }
};

TEST_F(PagePorts, APngFileHoldsThePageOfTheBytesThePrintSends) {
  Map("LPT1 = screen.prn\nLPT2 = Screen.PNG\n");
  for (int record : {kFx80, kLaserJet100}) {
    PrintThrough(record, "LPT1");
    PrintThrough(record, "LPT2");
    const auto raw = ReadFile("screen.prn");
    ASSERT_FALSE(raw.empty());
    const auto want = pagerender::PagesPng(RenderWith(record, raw, pagerender::Paper::Letter));
    EXPECT_EQ(ReadFile("Screen.PNG"), support::TextBytes(want)) << "record " << record;
  }
}

TEST_F(PagePorts, APdfFileHasThePagesOnTheChosenPaperWithEveryDot) {
  for (const auto& [paperLine, paper, size] :
       {std::tuple{"", pagerender::Paper::Letter, "612 x 792 pts (letter)"},
        std::tuple{"PAPER = A4\n", pagerender::Paper::A4, "595.276 x 841.89 pts (A4)"}}) {
    Map(std::string("LPT1 = screen.prn\nCOM2 = screen.pdf\n") + paperLine);
    PrintThrough(kLaserJet100, "LPT1");
    PrintThrough(kLaserJet100, "COM2");
    testpdf::Info info;
    std::string error;
    ASSERT_TRUE(testpdf::ReadInfo("screen.pdf", info, error)) << error;
    const auto pages = RenderWith(kLaserJet100, ReadFile("screen.prn"), paper);
    ASSERT_EQ(pages.pages.size(), 1u);
    EXPECT_EQ(info.pages, 1);
    EXPECT_EQ(info.size, size);
    testpdf::Dots dots;
    ASSERT_TRUE(testpdf::ReadDots("screen.pdf", 1, 100, 100, dots, error)) << error;
    const pagerender::Page& page = pages.pages[0];
    ASSERT_FALSE(page.dots.empty());  // ink on it
    // A4 is no whole number of dots wide: poppler rounds the last part-dot up.
    ASSERT_NEAR(dots.width, page.width, 1);
    ASSERT_NEAR(dots.height, page.height, 1);
    int wrong = 0;
    for (int y = 0; y < std::min(page.height, dots.height); ++y) {
      for (int x = 0; x < std::min(page.width, dots.width); ++x) {
        wrong += dots.At(x, y) != (page.At(x, y) != pagerender::ink::none);
      }
    }
    EXPECT_EQ(wrong, 0) << paperLine;
  }
}

TEST_F(PagePorts, EveryPrintReplacesTheFileAndLeavesNothingElse) {
  Map("LPT1 = screen.pdf\n");
  WriteFile("screen.pdf", support::TextBytes("an older file"));
  PrintThrough(kLaserJet100, "LPT1", 2);
  testpdf::Info info;
  std::string error;
  ASSERT_TRUE(testpdf::ReadInfo("screen.pdf", info, error)) << error;
  EXPECT_EQ(info.pages, 1);  // the second print replaced the first, nothing was added
  for (const auto& entry : std::filesystem::directory_iterator(".")) {
    EXPECT_EQ(entry.path().filename().string().find(".vtmp-"), std::string::npos) << entry.path();
  }
}

// Targets a page may not be written to: the message of a port that cannot be
// opened, and the file (or what stands at its name) untouched.
TEST_F(PagePorts, ATargetThatMayNotBeWrittenIsRefusedBeforePrinting) {
  std::filesystem::create_directory("folder.pdf");
  WriteFile("other.txt", support::TextBytes("someone's file"));
  std::filesystem::create_symlink("other.txt", "link.png");
  WriteFile("shared.pdf", support::TextBytes("a file of two names"));
  ASSERT_EQ(::link("shared.pdf", "second-name.pdf"), 0);
  for (const char* target : {"VELTRAND.PDF", "folder.pdf", "link.png", "shared.pdf", "sub/x.pdf", "../x.pdf"}) {
    Map(std::string("LPT1 = ") + target + "\n");
    PrintThrough(kLaserJet100, "LPT1");
    EXPECT_TRUE(LoggedText("File/Printer open error.")) << target;
  }
  EXPECT_FALSE(std::filesystem::exists("VELTRAND.PDF"));
  EXPECT_TRUE(std::filesystem::is_empty("folder.pdf"));
  EXPECT_EQ(ReadFile("other.txt"), support::TextBytes("someone's file"));
  EXPECT_EQ(ReadFile("shared.pdf"), support::TextBytes("a file of two names"));
}

// The page is made when the port closes; when that fails the print says so, as a
// write error, and the file stays as it was. Here the LaserJet's record claims a
// resolution no page is made at (the escapes it prints are the printer's business).
TEST_F(PagePorts, APageThatCannotBeMadeIsReportedAsAWriteError) {
  auto table = ReadFile("VELTRAND.PDT");
  const size_t dpi = (kLaserJet100 - 1) * printdev::kRecordSize + printdev::field::horizontalDpi;
  table[dpi] = 0x60;  // 2400 dots per inch, little-endian
  table[dpi + 1] = 0x09;
  WriteFile("VELTRAND.PDT", table);
  Map("LPT1 = screen.pdf\n");
  WriteFile("screen.pdf", support::TextBytes("the last page"));
  PrintThrough(kLaserJet100, "LPT1");
  EXPECT_TRUE(LoggedText("File/Printer write error."));
  EXPECT_EQ(ReadFile("screen.pdf"), support::TextBytes("the last page"));
}

}  // namespace
