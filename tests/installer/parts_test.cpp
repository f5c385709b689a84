// The installer's building blocks: the text screen, the PC characters shown in
// the terminal, the printer name cut at its NUL, the drive map and the file copy.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include "fixture.h"
#include "installer/copyfile.h"
#include "installer/drives.h"
#include "installer/settings.h"
#include "platform/host/terminal/cp437.h"
#include "platform/machine/text.h"

namespace installertest {
namespace {

// Exercises the installer's parts by direct calls, without running the installer. The screen tests
// share one global text host, so they begin with textscreen::Start and end by detaching it with
// SetHost. The character, name and drive map tests are mostly tables of input and expected result.
// The copy tests work in a temporary directory and look at both the target's contents and the
// number of entries left behind.
TEST(TextScreen, WritingWrapsAfterColumn80AndScrollsAfterRow25) {
  textscreen::Start();
  text::TextBackground(1);
  text::TextColor(7);
  text::ClrScr();
  text::GotoXY(79, 25);
  text::Write("ab");  // b lands in the last cell: the cursor wraps and the screen scrolls
  EXPECT_EQ(text::TextAt(79, 24, 2), "ab");
  // Filling the last cell moves everything up one row: the text written on row 25 is found on row
  // 24, and row 25 is blank.
  EXPECT_EQ(text::RowText(25), std::string(80, ' '));
  // The row scrolled in takes the current colours, 1 * 16 + 7 = 0x17, not black.
  EXPECT_EQ(text::CellAt(1, 25).attr, 0x17);
  EXPECT_EQ(text::WhereX(), 1);
  EXPECT_EQ(text::WhereY(), 25);
  // Columns start at 1, so 0 makes the whole move invalid. The valid row 3 is not used either.
  text::GotoXY(0, 3);  // outside the screen: the cursor stays
  EXPECT_EQ(text::WhereY(), 25);
  text::SetHost(nullptr);
}

TEST(TextScreen, ExtendedKeyReadsAsZeroThenItsScanCode) {
  textscreen::Start();
  textscreen::PushScan(0x48);
  textscreen::PushKeys("7");
  EXPECT_EQ(text::ReadKey(), 0);
  // After the 0 the scan code is still waiting, so the key must count as pressed until both halves
  // are read.
  EXPECT_TRUE(text::KeyPressed());
  EXPECT_EQ(text::ReadKey(), 0x48);
  EXPECT_EQ(text::ReadKey(), '7');
  EXPECT_FALSE(text::KeyPressed());
  // An empty queue throws instead of waiting, so a test with too few keys ends rather than hangs.
  EXPECT_THROW(text::ReadKey(), text::InputEnded);
  text::SetHost(nullptr);
}

TEST(Cp437, FrameAndControlCodesShowAsPrintableCharacters) {
  struct Case { uint8_t pc; char32_t unicode; };
  // clang-format off
  for (Case c : {Case{0xC9, U'╔'}, Case{0xBB, U'╗'}, Case{0xC8, U'╚'}, Case{0xBC, U'╝'},
                 Case{0xBA, U'║'}, Case{0xCD, U'═'}, Case{'A', U'A'}, Case{0x00, U' '},
                 Case{0x1B, U'←'}, Case{0x0D, U'♪'}, Case{0x7F, U'⌂'}, Case{0x9B, U'¢'}}) {
    // clang-format on
    EXPECT_EQ(cp437::ToUnicode(c.pc), c.unicode) << int(c.pc);
  }
  // The corner is U+2554, which takes three bytes in UTF-8.
  EXPECT_EQ(cp437::ToUtf8(0xC9), "\xE2\x95\x94");
  // No character may come out below the blank, where a terminal would obey it as a control code.
  // Codes such as 0x7F and 0x9B would pass this test unmapped, so they have their own cases above.
  for (int ch = 0; ch < 256; ++ch) EXPECT_GE(cp437::ToUnicode(static_cast<uint8_t>(ch)), U' ') << ch;
}

TEST(SettingsFile, NameIsCutAtItsFirstNulUnlessItIsTheFirstCharacter) {
  struct Case { std::string in, out; };
  // The lengths 8 and 4 are given because a string made from a plain literal would end at its
  // first NUL. "ABCDE" is cut at position 5, while a NUL at position 0 leaves all four characters
  // in place.
  for (const Case& c : {Case{std::string("ABCDE\0\0X", 8), "ABCDE"}, Case{"NO NUL", "NO NUL"},
                        Case{std::string("\0ABC", 4), std::string("\0ABC", 4)}, Case{"", ""}}) {
    std::string name = c.in;
    installer::CutAtNul(name);
    EXPECT_EQ(name, c.out);
  }
}

TEST(DriveMap, LettersFromTheMapFile) {
  fs::path start = "/start/dir";
  // A null text stands for no map file at all. An empty directory means that the drive is not
  // there.
  struct Case { const char* what; const char* text; char letter; std::string directory; char startDrive; };
  // clang-format off
  for (const Case& c : {
           // In these rows "e:=sub dir" followed by a blank and a line end gives E: as
           // /start/dir/sub dir: the letter may be small, the trailing blank goes and the inner
           // one stays. The starting directory is C: unless the map puts C: elsewhere. It then
           // takes A:, or B: when A: is mapped as well.
           Case{"no map: C: is the start",       nullptr,                      'C', "/start/dir",      'C'},
           Case{"no map: D: is not there",       nullptr,                      'D', "",                'C'},
           Case{"absolute",                      "D: /mnt/usb\n",              'D', "/mnt/usb",        'C'},
           Case{"relative to the start",         "e:=sub dir \r\n",            'E', "/start/dir/sub dir", 'C'},
           Case{"no blank after the colon",      "F:/x",                       'F', "/x",              'C'},
           Case{"equals sign",                   "D = /mnt/a",                 'D', "/mnt/a",          'C'},
           Case{"colon and equals sign",         "  D: = /mnt/b",              'D', "/mnt/b",          'C'},
           Case{"comment and junk are skipped",  "; D: /no\n  #E: /no\nhello\n1: /x\nG:\nDX /y\n", 'D', "", 'C'},
           Case{"junk line changes nothing",     "DX /y\n",                   'D', "",                'C'},
           Case{"C: elsewhere: start becomes A:", "C: /home/anna\n",           'A', "/start/dir",      'A'},
           Case{"A: taken too: start becomes B:", "C: /h\nA: /floppy\n",       'B', "/start/dir",      'B'},
       }) {
    // clang-format on
    std::optional<std::string_view> text;
    // A string_view must not be made from a null pointer, so the optional stays empty in that
    // case.
    if (c.text) text = c.text;
    installer::DriveMap map = installer::MakeDriveMap(start, text);
    // Drives are indexed from A: as 0, so D: is entry 3.
    EXPECT_EQ(map.directories[static_cast<size_t>(c.letter - 'A')].string(), c.directory) << c.what;
    EXPECT_EQ(map.startDrive, c.startDrive) << c.what;
  }
}

TEST(DriveMap, AMapFileTooLongToBeAMapIsNotRead) {
  std::string pattern = (fs::temp_directory_path() / "vt-drives-XXXXXX").string();
  // mkdtemp writes the chosen name over the X characters, so pattern must be writable and is used
  // as the path only afterwards.
  ASSERT_NE(mkdtemp(pattern.data()), nullptr);
  fs::path start = pattern;
  std::string text = "D: /mnt/d\n";
  // The valid line comes first and the filler would be a comment, so only the length, 10 + 71680
  // bytes, can be the reason for ignoring the file.
  WriteText(start / "Veltrand.Drives", text + std::string(70 * 1024, '#'));
  EXPECT_TRUE(installer::ReadDriveMap(start).directories[3].empty());
  // The same line alone is accepted, which shows that neither the name nor the line was at fault.
  WriteText(start / "Veltrand.Drives", text);
  EXPECT_EQ(installer::ReadDriveMap(start).directories[3], fs::path("/mnt/d"));
  fs::remove_all(start);
}

// Gives each test its own directory with one file in it, "old", of 14 bytes. A failed copy must
// leave that size, and Entries counts hidden files too, so a forgotten temporary file shows.
class CopyTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "vt-copy-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    dir = pattern;
    WriteText(dir / "old", "the old target");
  }
  void TearDown() override { fs::remove_all(dir); }
  size_t Entries() const {
    return static_cast<size_t>(std::distance(fs::directory_iterator(dir), fs::directory_iterator()));
  }
  fs::path dir;
};

TEST_F(CopyTest, FailureLeavesTheTargetAsItWasAndSaysWhy) {
  // The reason is the system's own wording in mixed case. The installer's screen shows such text
  // in capitals.
  struct Case { const char* what; fs::path source; fs::path target; std::string reason; };
  WriteText(dir / "source", "new");
  fs::create_directory(dir / "subdir");
  // clang-format off
  for (const Case& c : {Case{"missing source",     dir / "absent", dir / "old",               "No such file or directory"},
                        Case{"source a directory", dir / "subdir", dir / "old",               "Is a directory"},
                        Case{"target dir a file",  dir / "source", dir / "old" / "x",         "Not a directory"}}) {
    // clang-format on
    std::string reason;
    EXPECT_FALSE(installer::CopyReplacing(c.source, c.target, &reason)) << c.what;
    EXPECT_EQ(reason, c.reason) << c.what;
    EXPECT_EQ(ReadBytes(dir / "old").size(), 14u) << c.what;
    // The three entries are old, source and subdir, all made before the first copy.
    EXPECT_EQ(Entries(), 3u) << c.what << ": no temporary file left";
  }
}

TEST_F(CopyTest, ReadErrorHalfwayLeavesTheTargetAndNoTemporaryFile) {
  // The first page of the process's own memory cannot be read: the read fails after the open.
  std::string reason;
  // Opening succeeds and reading fails, so the error comes after copying has begun. The wording is
  // left open and only has to be present. The path exists on Linux.
  EXPECT_FALSE(installer::CopyReplacing("/proc/self/mem", dir / "old", &reason));
  EXPECT_FALSE(reason.empty());
  EXPECT_EQ(ReadBytes(dir / "old").size(), 14u);
  EXPECT_EQ(Entries(), 1u);
}

TEST_F(CopyTest, CopyKeepsThePermissionBits) {
  WriteText(dir / "program", "#!/bin/sh\n");
  ::chmod((dir / "program").c_str(), 0750);
  std::string reason;
  ASSERT_TRUE(installer::CopyReplacing(dir / "program", dir / "old", &reason)) << reason;
  // The bits come from the source, not from the file being replaced, which was made with the
  // default ones.
  EXPECT_EQ(fs::status(dir / "old").permissions(), fs::perms(0750));
  // 10 bytes is the length of the new script line; the old target had 14.
  EXPECT_EQ(ReadBytes(dir / "old").size(), 10u);
}

}  // namespace
}  // namespace installertest
