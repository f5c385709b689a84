// F8 to ports that take the whole print: a .pdf or .png file holds the page the
// printer would have printed from the bytes the same print sends to a file of raw
// bytes, each print replaces it, and a target that may not be written is refused
// before anything is printed; a CUPS queue of a real cupsd gets that page as a PDF
// job titled with the screen's name, or the bytes themselves as a raw job, and a
// queue that takes no jobs is a printer that is not ready.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "printdev/record_printer.h"
#include "printdev/record.h"
#include "pagerender/page.h"
#include "pagerender/files/page_files.h"
#include "tests/support/cupsd.h"
#include "tests/support/pdf_read.h"
#include "tests/support/print_fixture.h"
#include "tests/support/scratch.h"

namespace {

using printtest::ProgramTest;

constexpr int kFx80 = 1, kLaserJet100 = 7;  // records of the delivered table

// The page the delivered table's record `record` prints from `stream`.
pagerender::Rendering RenderWith(int record, const std::vector<uint8_t>& stream, pagerender::Paper paper) {
  const auto table = support::ReadBytes("VELTRAND.PDT");
  pagerender::Printer printer;
  EXPECT_TRUE(printdev::PrinterForRecord(table.data() + (record - 1) * printdev::kRecordSize, printer));
  return pagerender::RenderStream(stream.data(), stream.size(), printer, paper);
}

// Compares page 1 of a PDF, read back at the page's resolution, with a rendered page.
void ExpectPdfHoldsThePage(const std::string& path, const pagerender::Rendering& pages, int dpi,
                           const std::string& size) {
  testpdf::Info info;
  std::string error;
  ASSERT_TRUE(testpdf::ReadInfo(path, info, error)) << error;
  ASSERT_EQ(pages.pages.size(), 1u);
  EXPECT_EQ(info.pages, 1);
  EXPECT_EQ(info.size, size);
  ASSERT_FALSE(pages.pages[0].dots.empty());  // ink on it
  EXPECT_EQ(testpdf::WrongDots(path, 1, pages.pages[0], dpi, error), 0) << path << ": " << error;
}

constexpr const char* kLetter = "612 x 792 pts (letter)";
constexpr const char* kA4 = "595.276 x 841.89 pts (A4)";
constexpr const char* kLetterAcross = "792 x 612 pts (letter)";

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
  Map("LPT1 = screen.prn\nLPT2 = Screen.PNG\nFIT = NO\n");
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
  for (const auto& [paperLine, paper, size] : {std::tuple{"", pagerender::Paper::Letter, kLetter},
                                               std::tuple{"PAPER = A4\n", pagerender::Paper::A4, kA4}}) {
    Map(std::string("LPT1 = screen.prn\nCOM2 = screen.pdf\nFIT = NO\n") + paperLine);
    PrintThrough(kLaserJet100, "LPT1");
    PrintThrough(kLaserJet100, "COM2");
    ExpectPdfHoldsThePage("screen.pdf", RenderWith(kLaserJet100, ReadFile("screen.prn"), paper), 100, size);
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

// A page file of the port map may be a path from / or from ~/, with {screen} and
// {n}; every print says where its page went.
TEST_F(PagePorts, APageFileMayLieInAFolderOfTheUsersAndNumbersEachPrint) {
  std::filesystem::create_directory("Documents");
  std::filesystem::create_directory("elsewhere");
  const std::string absolute = std::filesystem::absolute("elsewhere/page.pdf").string();
  Map("LPT1 = ~/Documents/veltrand-{screen}-{n}.pdf   # a new file every print\nLPT2 = " + absolute + "\n");
  PrintThrough(kLaserJet100, "LPT1", 2);
  EXPECT_TRUE(LoggedText("PRINTED TO ~/Documents/veltrand-LIST-1.pdf"));
  EXPECT_TRUE(LoggedText("PRINTED TO ~/Documents/veltrand-LIST-2.pdf"));
  PrintThrough(kLaserJet100, "LPT2");
  EXPECT_TRUE(LoggedText("PRINTED TO ~/elsewhere/page.pdf"));  // the scratch folder is the home folder here
  for (const char* file : {"Documents/veltrand-LIST-1.pdf", "Documents/veltrand-LIST-2.pdf", "elsewhere/page.pdf"}) {
    testpdf::Info info;
    std::string error;
    EXPECT_TRUE(testpdf::ReadInfo(file, info, error)) << file << ": " << error;
  }
}

// A place too long for the notice line keeps its words and the end of the place.
TEST_F(PagePorts, TheNoticeOfALongPlaceKeepsItsEnd) {
  const std::string folder = "Documents/" + std::string(60, 'f') + "/" + std::string(60, 'g');
  std::filesystem::create_directories(folder);
  Map("LPT1 = ~/" + folder + "/page.pdf\n");
  PrintThrough(kLaserJet100, "LPT1");
  const std::vector<std::string> notices = TextsStartingWith("PRINTED TO ");
  ASSERT_EQ(notices.size(), 1u);
  EXPECT_EQ(notices[0].substr(0, 14), "PRINTED TO ...");
  EXPECT_EQ(notices[0].substr(notices[0].size() - 14), "ggggg/page.pdf");
  EXPECT_LE(notices[0].size(), 640u / 8);
  EXPECT_TRUE(std::filesystem::exists(folder + "/page.pdf"));
}

// What is refused of a plain name stays refused of a path: a link, a file of two
// names, a folder, the program's own files, a folder that is not there, "..".
TEST_F(PagePorts, APathInThePortMapKeepsEveryOtherRule) {
  std::filesystem::create_directory("Documents");
  WriteFile("other.txt", support::TextBytes("someone's file"));
  std::filesystem::create_symlink("../other.txt", "Documents/link.pdf");
  WriteFile("Documents/shared.pdf", support::TextBytes("a file of two names"));
  ASSERT_EQ(::link("Documents/shared.pdf", "second-name.pdf"), 0);
  std::filesystem::create_directory("Documents/folder.pdf");
  const std::string here = std::filesystem::current_path().string();
  for (const std::string& target :
       {std::string("~/Documents/link.pdf"), std::string("~/Documents/shared.pdf"),
        std::string("~/Documents/folder.pdf"), std::string("~/Documents/VELTRAND.PDF"), here + "/VELTRAND.DAT",
        std::string("~/no-such-folder/page.pdf"), std::string("~/Documents/../page.pdf"), here + "/Documents/link.pdf",
        std::string("~/"), std::string("Documents/page.pdf"), std::string("~/other.txt"),
        here + "/other.txt"}) {  // a file of bytes stays a name in this folder
    Map("LPT1 = " + target + "\n");
    PrintThrough(kLaserJet100, "LPT1");
    EXPECT_TRUE(LoggedText("File/Printer open error.")) << target;
  }
  EXPECT_EQ(ReadFile("other.txt"), support::TextBytes("someone's file"));
  EXPECT_EQ(ReadFile("Documents/shared.pdf"), support::TextBytes("a file of two names"));
  EXPECT_TRUE(std::filesystem::is_empty("Documents/folder.pdf"));
  EXPECT_FALSE(std::filesystem::exists("page.pdf"));
  EXPECT_FALSE(std::filesystem::exists("Documents/VELTRAND.PDF"));
}

// LPT1 with no map line and no printer device: without a CUPS server, a PDF in the
// documents folder (XDG_DOCUMENTS_DIR), or in the current folder when there is none.
TEST_F(PagePorts, LptOneWithoutAPrinterMakesAPdfInTheDocumentsFolder) {
  if (std::filesystem::exists("/dev/usb/lp0") || std::filesystem::exists("/dev/lp0")) {
    GTEST_SKIP() << "this machine has a printer device on LPT1";
  }
  PrintThrough(kLaserJet100, "LPT1");
  EXPECT_TRUE(LoggedText("PRINTED TO VELTRAND-LIST-1.pdf"));
  EXPECT_TRUE(std::filesystem::exists("VELTRAND-LIST-1.pdf"));
  std::filesystem::create_directories("Papers");
  std::filesystem::create_directories(".config");
  WriteFile(".config/user-dirs.dirs", support::TextBytes("# the folders\nXDG_DOCUMENTS_DIR=\"$HOME/Papers\"\n"));
  PrintThrough(kLaserJet100, "LPT1", 2);
  EXPECT_TRUE(LoggedText("PRINTED TO ~/Papers/VELTRAND-LIST-2.pdf"));
  EXPECT_TRUE(std::filesystem::exists("Papers/VELTRAND-LIST-1.pdf"));
  EXPECT_TRUE(std::filesystem::exists("Papers/VELTRAND-LIST-2.pdf"));
  EXPECT_FALSE(LoggedText("Specified port does not exist."));
}

// ---- CUPS queues of a real cupsd of the test's own ----

class CupsPorts : public PagePorts {
 protected:
  void SetUp() override {
    PagePorts::SetUp();
    if (!server_.Started()) GTEST_SKIP() << "cupsd could not start: " << server_.WhyNot();
    ::setenv("CUPS_SERVER", server_.Socket().c_str(), 1);
  }
  void TearDown() override {
    ::unsetenv("CUPS_SERVER");
    PagePorts::TearDown();
  }
  void AddQueue(const std::string& name, bool makeDefault = false) {
    ASSERT_TRUE(server_.AddQueue(name, makeDefault)) << server_.WhyNot();
  }
  void WaitForJobs() { ASSERT_TRUE(server_.WaitForJobsDone()) << server_.WhyNot(); }
  support::TestCupsServer server_;
};

TEST_F(CupsPorts, ThePageGoesAsAPdfJobAndTheBytesAsARawJob) {
  AddQueue("pages");
  AddQueue("raw");
  Map("LPT1 = screen.prn\nLPT2 = cups:pages\nLPT3 = cups-raw:raw\nPAPER = A4\nFIT = NO\n");
  PrintThrough(kLaserJet100, "LPT1");
  PrintThrough(kLaserJet100, "LPT2");
  PrintThrough(kLaserJet100, "LPT3");
  WaitForJobs();
  const auto raw = ReadFile("screen.prn");
  ASSERT_FALSE(raw.empty());
  EXPECT_EQ(ReadFile(server_.DeviceFile("raw")), raw);
  ExpectPdfHoldsThePage(server_.DeviceFile("pages"), RenderWith(kLaserJet100, raw, pagerender::Paper::A4), 100, kA4);
  EXPECT_EQ(server_.CompletedJobTitles(), (std::vector<std::string>{"LIST", "LIST"}));
}

TEST_F(CupsPorts, CupsAloneIsTheDefaultDestination) {
  AddQueue("office", true);
  Map("COM1 = cups:\n");
  PrintThrough(kFx80, "COM1");
  WaitForJobs();
  testpdf::Info info;
  std::string error;
  ASSERT_TRUE(testpdf::ReadInfo(server_.DeviceFile("office"), info, error)) << error;
  EXPECT_EQ(info.pages, 1);
  EXPECT_EQ(info.size, kLetterAcross);  // the screen placed across the sheet
}

// LPT1 with no map line and no printer device prints on the server's default
// printer; a server without one leaves the PDF in the documents folder.
TEST_F(CupsPorts, LptOneWithoutAPrinterPrintsOnTheDefaultCupsPrinter) {
  if (std::filesystem::exists("/dev/usb/lp0") || std::filesystem::exists("/dev/lp0")) {
    GTEST_SKIP() << "this machine has a printer device on LPT1";
  }
  std::filesystem::create_directory("Documents");
  AddQueue("office");
  PrintThrough(kLaserJet100, "LPT1");  // a server with no default
  EXPECT_TRUE(LoggedText("PRINTED TO ~/Documents/VELTRAND-LIST-1.pdf"));
  AddQueue("desk", true);
  PrintThrough(kLaserJet100, "LPT1");
  WaitForJobs();
  EXPECT_TRUE(LoggedText("SENT TO CUPS PRINTER desk"));
  EXPECT_EQ(server_.CompletedJobTitles(), (std::vector<std::string>{"LIST"}));
  testpdf::Info info;
  std::string error;
  EXPECT_TRUE(testpdf::ReadInfo(server_.DeviceFile("desk"), info, error)) << error;
  EXPECT_TRUE(ReadFile(server_.DeviceFile("office")).empty());
  EXPECT_FALSE(std::filesystem::exists("Documents/VELTRAND-LIST-2.pdf"));
}

// A queue that takes no jobs now is an off-line printer: on a parallel port the
// message of a printer that is not ready, on a serial one that of a printer that
// does not answer; nothing is sent.
TEST_F(CupsPorts, AQueueThatTakesNoJobsIsAPrinterThatIsNotReady) {
  AddQueue("refusing");
  AddQueue("stopped");
  ASSERT_TRUE(server_.Reject("refusing")) << server_.WhyNot();
  ASSERT_TRUE(server_.Disable("stopped")) << server_.WhyNot();
  Map("LPT1 = cups:refusing\nLPT2 = cups-raw:stopped\nLPT3 = cups:no-such-queue\nCOM1 = cups:refusing\n");
  for (const char* port : {"LPT1", "LPT2", "LPT3"}) {
    PrintThrough(kLaserJet100, port);
    EXPECT_TRUE(LoggedText("Specified port is not ready.")) << port;
  }
  PrintThrough(kLaserJet100, "COM1");
  EXPECT_TRUE(LoggedText("Printer has timed out or is not turned on."));
  WaitForJobs();
  EXPECT_TRUE(server_.CompletedJobTitles().empty());
  EXPECT_TRUE(ReadFile(server_.DeviceFile("refusing")).empty());
  EXPECT_TRUE(ReadFile(server_.DeviceFile("stopped")).empty());
}

}  // namespace
