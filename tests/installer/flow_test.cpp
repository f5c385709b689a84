// The installer's main menu, path menu and copying, driven by keys on the
// headless text screen, checked on the screens shown and the files left.
#include <sys/stat.h>

#include <algorithm>

#include "fixture.h"
#include "platform/host/headless/headless.h"
#include "platform/machine/text.h"

namespace installertest {
namespace {

// Drives whole installer runs: a test prepares the starting directory, queues keys, calls Run,
// then inspects screens and files. Keys must be queued before Run, because it reports success only
// when the installer ends by itself with every key read. The recorded screens in Snapshots and
// Presented show what passed during the run, while the text functions read the screen as it stands
// afterwards, which is where the closing message is found.
const std::string kComplete = "\"VELTRAND\" INSTALLATION COMPLETE";
// Two blanks follow the name here and one in kComplete. The comparisons are exact, so the
// difference must stay.
const std::string kIncomplete = "\"VELTRAND\"  INSTALLATION INCOMPLETE";

// Compares whole files byte by byte. EXPECT rather than ASSERT lets the loop go on, so one run
// names each file that differs.
void ExpectInstalled(const fs::path& source, const fs::path& target) {
  for (const std::string& name : kDeliveredFiles) {
    EXPECT_EQ(ReadBytes(target / name), ReadBytes(source / name)) << name;
  }
}

// The 3 leaves the main menu at once, so the settings file comes from starting the installer, not
// from a menu choice.
TEST_F(InstallerTest, FirstRunWritesTheInstallerDefaultsInTheStartingDirectory) {
  textscreen::PushKeys("3");
  ASSERT_TRUE(Run());
  // The table being installed has no Epson FX - 80: its first record is taken.
  std::vector<uint8_t> expected = SettingsBytes("Epson FX - 80            ", 1, "LPT1");
  EXPECT_EQ(ReadBytes(start / "VELTRAND.PRT"), expected);
  // The first byte is the length of the name with its trailing blanks: 13 characters and 12 blanks
  // make 25.
  EXPECT_EQ(expected[0], 25);
}

TEST_F(InstallerTest, ExistingSettingsAreReadAndLeftAlone) {
  std::vector<uint8_t> mine = SettingsBytes("MY PRINTER", 2, "COM2");
  WriteBytes(start / "VELTRAND.PRT", mine);
  textscreen::PushKeys("23");
  ASSERT_TRUE(Run());
  EXPECT_EQ(ReadBytes(start / "VELTRAND.PRT"), mine);
  // The 2 installs and the 3 leaves the printer setup, so the last wait is the setup menu, which
  // shows the name and port taken from the file.
  EXPECT_TRUE(LastWait().Contains(" 1 : SELECT PRINTER         SET FOR --> MY PRINTER"));
  EXPECT_TRUE(LastWait().Contains(" 2 : SELECT PRINTER PORT    SET FOR --> COM2"));
}

TEST_F(InstallerTest, ShortSettingsFileIsReplacedByTheDefaults) {
  // The length byte 5 matches the five letters, so the name alone is well formed. What is missing
  // is the rest: the record number and the port.
  WriteBytes(start / "VELTRAND.PRT", {5, 'S', 'H', 'O', 'R', 'T'});
  textscreen::PushKeys("3");
  ASSERT_TRUE(Run());
  EXPECT_EQ(ReadBytes(start / "VELTRAND.PRT"), SettingsBytes("Epson FX - 80            ", 1, "LPT1"));
}

TEST_F(InstallerTest, SettingsThatCannotBeReadAreLeftAsTheyAre) {
  // A blocking open of a FIFO for reading waits until a writer comes, and none does here. An
  // installer that opened it that way would hang this test instead of failing it.
  ASSERT_EQ(::mkfifo((start / "VELTRAND.PRT").c_str(), 0666), 0);  // there, but no file to read
  textscreen::PushKeys("23");
  ASSERT_TRUE(Run());
  EXPECT_TRUE(fs::is_fifo(start / "VELTRAND.PRT"));
  // The defaults still serve the run in memory, although they are not written over the entry.
  EXPECT_TRUE(LastWait().Contains(" 1 : SELECT PRINTER         SET FOR --> Epson FX - 80"));
}

TEST_F(InstallerTest, MainMenuIsFramedInLightGreyOnBlue) {
  textscreen::PushKeys("3");
  ASSERT_TRUE(Run());
  // The first recorded screen is the main menu, before the 3 is answered.
  const textscreen::Snapshot& menu = textscreen::Snapshots().front();
  // Rows count from 1 but substr counts from 0, so offset 22 is column 23.
  EXPECT_EQ(menu.RowText(3).substr(22, 27), "\"VELTRAND\"  INSTALL PROGRAM");
  // The notice under the title agrees with the licence in ORDER.TXT.
  EXPECT_EQ(menu.RowText(5).substr(20, 38), "(C) 1992 THE VELTRAND PROJECT, PROGRAM");
  EXPECT_EQ(menu.RowText(6).substr(22, 37), "AND DATA, FREE UNDER THE MIT LICENCE.");
  // Taken to the end of the row: 9 skipped columns, 51 of text, 18 blanks, the frame in column 79
  // and a blank in column 80 make 80.
  EXPECT_EQ(menu.RowText(9).substr(9), " 1 : SELECT PATH            SET FOR --> C:\\VELTRAND" + std::string(18, ' ') +
                                           "\xBA ");
  EXPECT_EQ(menu.RowText(11).substr(9, 18), " 2 : BEGIN INSTALL");
  EXPECT_EQ(menu.RowText(13).substr(9, 17), " 3 : EXIT INSTALL");
  EXPECT_EQ(menu.RowText(23).substr(27, 20), "SELECT A NUMBER --> ");
  struct Corner { int x, y; uint8_t ch; };
  // The frame covers columns 1 to 79 and rows 1 to 25. Column 80 stays blank but has the menu's
  // colours.
  for (Corner c : {Corner{1, 1, 0xC9}, Corner{79, 1, 0xBB}, Corner{1, 25, 0xC8}, Corner{79, 25, 0xBC},
                   Corner{1, 12, 0xBA}, Corner{79, 12, 0xBA}, Corner{40, 1, 0xCD}, Corner{40, 25, 0xCD},
                   Corner{80, 1, ' '}}) {
    EXPECT_EQ(menu.CellAt(c.x, c.y).ch, c.ch) << c.x << "," << c.y;
    // The attribute holds the background in its high half and the text colour in its low half: 1 *
    // 16 + 7 = 0x17.
    EXPECT_EQ(menu.CellAt(c.x, c.y).attr, 0x17) << c.x << "," << c.y;
  }
}

TEST_F(InstallerTest, ExitChangesNothingAndSaysIncomplete) {
  // Settings are put there first, because a run without them would write VELTRAND.PRT and change
  // the number of entries.
  WriteBytes(start / "VELTRAND.PRT", SettingsBytes("X", 1, "LPT2"));
  auto before = fs::directory_iterator(start);
  // Counting uses up the directory iterator, so the count after the run has to begin with a new
  // one.
  size_t entries = static_cast<size_t>(std::distance(before, fs::directory_iterator()));
  textscreen::PushKeys("x3");  // a key that is no choice is ignored
  ASSERT_TRUE(Run());
  EXPECT_EQ(exitCode, 1) << "an incomplete installation is a failure";
  EXPECT_FALSE(fs::exists(destination));
  EXPECT_EQ(static_cast<size_t>(std::distance(fs::directory_iterator(start), fs::directory_iterator())), entries);
  // Read from the live screen, since the message appears after the last key and is on no screen
  // recorded at a wait.
  EXPECT_EQ(text::TextAt(21, 12, static_cast<int>(kIncomplete.size())), kIncomplete);
  // 0x07 is light grey on black: the message no longer has the blue background of the menus.
  EXPECT_EQ(text::CellAt(21, 12).attr, 0x07);
}

TEST_F(InstallerTest, BeginInstallAtOnceCopiesAllSixFilesIntoCVeltrand) {
  // One key for each menu: 2 begins the install, and 3 answers the printer setup, which opens by
  // itself after a complete copy.
  textscreen::PushKeys("23");
  ASSERT_TRUE(Run());
  EXPECT_EQ(exitCode, 0);
  ExpectInstalled(start, destination);
  struct stat info {};
  // ASSERT, because the mode bits tested next mean nothing when stat fails.
  ASSERT_EQ(::stat((destination / "VELTRAND.EXE").c_str(), &info), 0);
  EXPECT_TRUE(info.st_mode & S_IXUSR) << "the main program stays executable";
  EXPECT_EQ(text::TextAt(21, 12, static_cast<int>(kComplete.size())), kComplete);
  EXPECT_TRUE(LastWait().Contains("\"VELTRAND\"  PRINTER SETUP"));
}

// The installed folder gets the commented example port map, as a home folder does.
TEST_F(InstallerTest, TheInstalledFolderGetsTheExamplePortMap) {
  textscreen::PushKeys("23");
  ASSERT_TRUE(Run());
  EXPECT_EQ(ReadBytes(destination / "VELTRAND.PORTS"), ReadBytes(VELTRAND_PORTS_EXAMPLE));
  // Keeps the comparison above from passing on two empty results.
  EXPECT_FALSE(ReadBytes(destination / "VELTRAND.PORTS").empty());
}

TEST_F(InstallerTest, CopyScreenShowsALineForEachFile) {
  textscreen::PushKeys("23");
  ASSERT_TRUE(Run());
  // Copying waits for no key, so its screen is looked for among the presented ones.
  const auto& shown = textscreen::Presented();
  // The first screen that names the last file is taken: the lines of the other five must already
  // stand above it.
  auto copying = std::find_if(shown.begin(), shown.end(),
                              [](const textscreen::Snapshot& s) { return s.Contains("COPYING MANUAL.TXT"); });
  ASSERT_NE(copying, shown.end());
  struct Line { int row; std::string text; };
  for (const Line& line : {Line{9, "   COPYING VELTRAND.EXE   "}, Line{11, "   COPYING VELTRAND.PDT   "},
                           Line{13, "   COPYING VELTRAND.DAT   "}, Line{15, "   COPYING VELTRAND.ICO   "},
                           Line{17, "   COPYING ORDER.TXT      "}, Line{19, "   COPYING MANUAL.TXT      "}}) {
    EXPECT_EQ(copying->RowText(line.row).substr(13, line.text.size()), line.text) << line.row;
  }
  EXPECT_EQ(copying->RowText(3).substr(22, 27), "\"VELTRAND\"  INSTALL PROGRAM");
  EXPECT_EQ(copying->CellAt(1, 1).ch, 0xC9);
}

TEST_F(InstallerTest, SecondRunReusesTheDirectoryAndOverwritesTheCopies) {
  textscreen::PushKeys("23");
  ASSERT_TRUE(Run());
  // If the copy were written over the old bytes without cutting the file, the tail of this one
  // would remain and ExpectInstalled would fail.
  WriteText(destination / "MANUAL.TXT", std::string(5000, 'x'));  // longer than the new copy
  WriteText(destination / "KEEP.ME", "mine");
  WriteText(destination / "VELTRAND.PORTS", "LPT1 = mine.pdf\n");  // the user's own port map now
  // The source changes between the runs, so copies kept from the first run would be noticed.
  WriteText(start / "VELTRAND.DAT", "newer data\n");
  fs::current_path(start);  // the setup left the first run in the destination
  textscreen::Start();
  textscreen::PushKeys("23");
  ASSERT_TRUE(Run());
  ExpectInstalled(start, destination);
  EXPECT_EQ(ReadBytes(destination / "KEEP.ME").size(), 4u);
  // The user's line is 16 bytes long with its newline. The example port map must not replace a map
  // that is already there.
  EXPECT_EQ(ReadBytes(destination / "VELTRAND.PORTS").size(), 16u);
  size_t temporaries = 0;
  for (const auto& entry : fs::directory_iterator(destination)) {
    // A leading dot is taken as the mark of a temporary file, as none of the installed or added
    // names begins with one.
    if (entry.path().filename().string()[0] == '.') ++temporaries;
  }
  EXPECT_EQ(temporaries, 0u);
}

TEST_F(InstallerTest, MissingSourceFileEndsIncompleteNamingTheFile) {
  fs::remove(start / "ORDER.TXT");
  // No 3 follows: after a failed copy the setup does not open, and a key left unread would make
  // Run return false.
  textscreen::PushKeys("2");
  ASSERT_TRUE(Run());
  EXPECT_EQ(exitCode, 1);
  EXPECT_EQ(text::TextAt(21, 12, static_cast<int>(kIncomplete.size())), kIncomplete);
  bool named = false;
  // The row of the message is not fixed here, so the lines from 13 to the bottom are searched.
  for (int y = 13; y <= 25; ++y) {
    named = named || Row(y).find("ORDER.TXT NOT COPIED: NO SUCH FILE OR DIRECTORY") != std::string::npos;
  }
  EXPECT_TRUE(named);
  for (const std::string& name : kDeliveredFiles) {
    // One missing file does not stop the others: five arrive and only ORDER.TXT is absent.
    EXPECT_EQ(fs::exists(destination / name), name != "ORDER.TXT") << name;
  }
  EXPECT_FALSE(fs::exists(destination / "VELTRAND.PRT")) << "no printer setup after a failed copy";
}

TEST_F(InstallerTest, DestinationThatCannotBeMadeIsTheReasonGivenForEveryFile) {
  // The link points to nothing, so the name is taken although no directory can be reached through
  // it. Making the directory then fails with "file exists".
  fs::create_directory_symlink(root / "gone", destination);  // a folder that cannot be made there
  textscreen::PushKeys("2");
  ASSERT_TRUE(Run());
  EXPECT_EQ(text::TextAt(21, 12, static_cast<int>(kIncomplete.size())), kIncomplete);
  for (size_t i = 0; i < kDeliveredFiles.size(); ++i) {
    const std::string line = kDeliveredFiles[i] + " NOT COPIED: FILE EXISTS";
    // One line for each file, from row 14 for the first to row 19 for the sixth, starting in
    // column 3.
    EXPECT_EQ(Row(14 + static_cast<int>(i)).substr(2, line.size()), line) << "not a missing source file";
  }
}

TEST_F(InstallerTest, UnmappedDriveShowsCanNotFindAndKeepsThePathMenuOpen) {
  textscreen::PushKeys("13");  // path menu, E: which is not there
  textscreen::PushKeys("1");   // C:, back to the main menu
  textscreen::PushKeys("3");
  ASSERT_TRUE(Run());
  const auto& shots = textscreen::Snapshots();
  // Four keys give four screens: main menu, path menu, path menu with the message, main menu
  // again.
  ASSERT_EQ(shots.size(), 4u);
  EXPECT_EQ(shots[1].RowText(9).substr(29, 17), "1 --> C:\\VELTRAND");
  EXPECT_EQ(shots[1].RowText(17).substr(29, 17), "5 --> G:\\VELTRAND");
  const std::string line = "CAN NOT FIND E: DRIVE, MAKE ANOTHER SELECTION";
  EXPECT_EQ(shots[2].RowText(16).substr(19, line.size()), line);
  EXPECT_TRUE(shots[3].Contains("SET FOR --> C:\\VELTRAND"));
}

TEST_F(InstallerTest, DriveMapSendsTheInstallElsewhereAndKeepsTheSourceDrive) {
  fs::path other = root / "other disk";
  fs::create_directory(other);
  // The map's name is in lower case here, in capitals in the next test and in mixed case in the
  // drive map tests, and it must be found each time. The blank in "other disk" must survive the
  // reading too.
  WriteText(start / "veltrand.drives", "; the second disk\nD: " + other.string() + "\n");
  textscreen::PushKeys("12");  // path menu, D:
  textscreen::PushKeys("23");  // install, leave the setup
  ASSERT_TRUE(Run());
  // Screen 2 is the main menu again, after 1 opened the path menu and 2 chose D:.
  EXPECT_TRUE(textscreen::Snapshots()[2].Contains("SET FOR --> D:\\VELTRAND"));
  ExpectInstalled(start, other / "VELTRAND");
  EXPECT_FALSE(fs::exists(destination));
}

TEST_F(InstallerTest, MappingCToAnotherDirectoryMakesTheStartingDirectoryA) {
  fs::path home = root / "home";
  fs::create_directory(home);
  // The relative path is taken from the starting directory, so ../home is the folder beside it.
  // With C: moved there, the files must still come from the starting directory.
  WriteText(start / "VELTRAND.DRIVES", "C = ../home\n");
  textscreen::PushKeys("23");
  ASSERT_TRUE(Run());
  ExpectInstalled(start, home / "VELTRAND");
}

struct MemoryCase {
  uint32_t freeBytes;
  bool runs;
};

// Adds the memory figure to the common fixture, so each case gets its own scratch machine.
class MemoryCheckTest : public InstallerTest, public ::testing::WithParamInterface<MemoryCase> {};

TEST_P(MemoryCheckTest, StopsBelowOneHundredThousandBytes) {
  // Set before Run, because the check comes before the first menu.
  headless::SetFreeMemory(GetParam().freeBytes);
  textscreen::PushKeys("3");
  // The result is not asserted: below the limit the queued key stays unread and Run cannot return
  // true.
  Run();
  const textscreen::Snapshot& first = textscreen::Snapshots().front();
  if (GetParam().runs) {
    EXPECT_TRUE(first.Contains("\"VELTRAND\"  INSTALL PROGRAM"));
    EXPECT_TRUE(fs::exists(start / "VELTRAND.PRT"));
  } else {
    EXPECT_EQ(first.RowText(1).substr(0, 53), "NOT ENOUGH MEMORY TO LOAD STOCK DATA AND RUN PROGRAM.");
    EXPECT_EQ(first.RowText(2).substr(0, 23), "YOU NEED AT LEAST 100K.");
    EXPECT_EQ(textscreen::KeysLeft(), 1u) << "the key stays unread";
    EXPECT_FALSE(fs::exists(start / "VELTRAND.PRT"));
    // ASSERT guards front() below, which has no meaning on an empty log.
    ASSERT_FALSE(headless::ToneLog().empty());
    EXPECT_EQ(headless::ToneLog().front().hertz, 880u);
  }
}

// The cases sit on both sides of the limit: 99999 stops and 100000 runs, so the 100K of the
// message means 100000 bytes, not 102400.
INSTANTIATE_TEST_SUITE_P(Boundary, MemoryCheckTest,
                         ::testing::Values(MemoryCase{99999, false}, MemoryCase{100000, true}, MemoryCase{0, false}),
                         [](const auto& info) { return std::to_string(info.param.freeBytes) + "_bytes_free"; });

}  // namespace
}  // namespace installertest
