// The installer's printer setup: the printer list of the installed table, the
// port list, and what is written to VELTRAND.PRT in the destination.
#include "fixture.h"
#include "platform/machine/text.h"

namespace installertest {
namespace {

// Runs the installer through to its printer setup and checks the choices made there. The key
// strings follow the menus: 2 installs, then 1 opens the printer list or 2 the port list, and 3
// leaves. A choice reaches VELTRAND.PRT in the destination as soon as it is made. The printer
// table must therefore be in the starting directory before Run, to be copied and then listed.
constexpr uint8_t kUp = 0x48;
constexpr uint8_t kDown = 0x50;

// Two more printers than the list shows. The third has a NUL after five characters, and its length
// 14 is given so that the junk behind the NUL reaches the table.
const std::vector<std::string> kEightPrinters{
    "FIRST PRINTER", "SECOND PRINTER", std::string("ABCDE\0XYZ junk", 14), "FOURTH PRINTER",
    "FIFTH PRINTER", "SIXTH PRINTER",  "SEVENTH PRINTER",                  "EIGHTH PRINTER"};

class PrinterSetupTest : public InstallerTest {
 protected:
  void SetUp() override {
    // The base comes first: it prepares the starting directory that WriteTable writes to.
    InstallerTest::SetUp();
    WriteTable(kEightPrinters);
  }
  std::vector<uint8_t> Written() const { return ReadBytes(destination / "VELTRAND.PRT"); }
};

TEST_F(PrinterSetupTest, ListShowsTheFirstSixNamesCutAtTheirNul) {
  textscreen::PushKeys("21\r3");
  ASSERT_TRUE(Run());
  // Screen 0 is the main menu, 1 the setup menu and 2 the printer list.
  const textscreen::Snapshot& list = textscreen::Snapshots()[2];
  const char* shown[] = {"FIRST PRINTER", "SECOND PRINTER", "ABCDE", "FOURTH PRINTER", "FIFTH PRINTER", "SIXTH PRINTER"};
  for (int i = 0; i < 6; ++i) {
    // Names are padded to 24 characters before comparing, so anything shown after "ABCDE" would be
    // an error.
    EXPECT_EQ(list.RowText(i + 5).substr(14, 24), (shown[i] + std::string(24, ' ')).substr(0, 24)) << i;
  }
  EXPECT_FALSE(list.Contains("SEVENTH"));
  EXPECT_EQ(list.RowText(3).substr(24, 28), "\"VELTRAND\" PRINTER SELECTION");
  EXPECT_EQ(list.RowText(9).substr(45, 21), "USE UP AND DOWN ARROW");
  EXPECT_EQ(list.RowText(15).substr(45, 28), "USE ENTER TO MAKE SELECTION.");
  // The highlight: black on light grey over 23 columns of the first row only.
  EXPECT_EQ(list.CellAt(15, 5).attr, 0x70);
  // Column 37 is the last highlighted one, 15 + 23 - 1, and column 38 has the menu's colours
  // again.
  EXPECT_EQ(list.CellAt(37, 5).attr, 0x70);
  EXPECT_EQ(list.CellAt(38, 5).attr, 0x17);
  EXPECT_EQ(list.CellAt(15, 6).attr, 0x17);
}

// One walk through the list: the arrow keys pressed and the settings expected after Enter.
struct ListCase {
  const char* name;
  std::vector<uint8_t> moves;  // scan codes before Enter
  uint16_t record;             // record number stored
  std::string stored;          // printer name stored
};

class PrinterChoiceTest : public PrinterSetupTest, public ::testing::WithParamInterface<ListCase> {};

TEST_P(PrinterChoiceTest, EnterStoresTheHighlightedPrinterAtOnce) {
  textscreen::PushKeys("21");
  // The arrows are queued between the 1 that opens the list and the Enter, since keys are read in
  // the order they were pushed.
  for (uint8_t scan : GetParam().moves) textscreen::PushScan(scan);
  textscreen::PushKeys("\r3");
  ASSERT_TRUE(Run());
  EXPECT_EQ(Written(), SettingsBytes(GetParam().stored, GetParam().record, "LPT1"));
  EXPECT_TRUE(LastWait().Contains("SET FOR --> " + GetParam().stored));
}

// Records count from 1. Six times Down goes 2, 3, 4, 5, 6 and back to 1; three times Down and once
// Up ends on 3.
INSTANTIATE_TEST_SUITE_P(
    Moves, PrinterChoiceTest,
    ::testing::Values(ListCase{"First", {}, 1, "FIRST PRINTER"},
                      ListCase{"UpFromTheFirstWrapsToTheSixth", {kUp}, 6, "SIXTH PRINTER"},
                      ListCase{"DownFromTheSixthWrapsToTheFirst", {kDown, kDown, kDown, kDown, kDown, kDown}, 1,
                               "FIRST PRINTER"},
                      ListCase{"NameCutAtItsNul", {kDown, kDown}, 3, "ABCDE"},
                      ListCase{"UpAndDown", {kDown, kDown, kDown, kUp}, 3, "ABCDE"}),
    [](const ::testing::TestParamInfo<ListCase>& info) { return std::string(info.param.name); });

TEST_F(PrinterSetupTest, OtherKeysInTheListAreIgnored) {
  textscreen::PushKeys("21x");
  textscreen::PushScan(0x4D);  // Right
  // This is the only key that may move the highlight. Had Right moved it as well, another record
  // than 2 would be stored.
  textscreen::PushScan(kDown);
  textscreen::PushKeys("\r3");
  ASSERT_TRUE(Run());
  EXPECT_EQ(Written(), SettingsBytes("SECOND PRINTER", 2, "LPT1"));
}

TEST_F(PrinterSetupTest, PortChoiceIsWrittenAtOnceAndShownInTheMenu) {
  textscreen::PushKeys("22");
  textscreen::PushKeys("94");  // 9 is no port; 4 is COM1
  textscreen::PushKeys("3");
  ASSERT_TRUE(Run());
  const textscreen::Snapshot& ports = textscreen::Snapshots()[2];
  EXPECT_EQ(ports.RowText(5).substr(22, 27), "     PRINTER PORT SELECTION");
  // The ports stand on every second row, from 1 on row 9 to 5 on row 17.
  EXPECT_EQ(ports.RowText(9).substr(32, 11), " 1 --> LPT1");
  EXPECT_EQ(ports.RowText(17).substr(32, 11), " 5 --> COM2");
  // No printer was chosen, so the default name is stored with its blanks. The table has no such
  // printer, hence record 1.
  EXPECT_EQ(Written(), SettingsBytes("Epson FX - 80            ", 1, "COM1"));
  EXPECT_TRUE(LastWait().Contains(" 2 : SELECT PRINTER PORT    SET FOR --> COM1"));
}

TEST_F(InstallerTest, TheDefaultRecordIsTheDefaultPrintersRecordInTheTableBeingInstalled) {
  // The default printer is third, so record 3 is expected. Its name has no trailing blanks here,
  // so the search must not depend on the padding, while the settings keep the padded name.
  WriteTable({"PRINTER ONE", "PRINTER TWO", "Epson FX - 80", "PRINTER FOUR"});
  textscreen::PushKeys("22");
  textscreen::PushKeys("1");  // only the port is chosen
  textscreen::PushKeys("3");
  ASSERT_TRUE(Run());
  EXPECT_EQ(ReadBytes(destination / "VELTRAND.PRT"), SettingsBytes("Epson FX - 80            ", 3, "LPT1"));
}

TEST_F(PrinterSetupTest, LeavingTheSetupWithoutAChoiceWritesNothingInTheDestination) {
  textscreen::PushKeys("23");
  ASSERT_TRUE(Run());
  EXPECT_FALSE(fs::exists(destination / "VELTRAND.PRT"));
  // Shows that the install itself took place, so the absent settings file is not just the result
  // of a failed copy.
  EXPECT_TRUE(fs::exists(destination / "VELTRAND.PDT"));
}

TEST_F(PrinterSetupTest, ShortTableLeavesTheOtherRowsEmptyAndAPartRecordUnread) {
  std::vector<uint8_t> table = DeviceRecord("ONLY ONE");
  // One whole record and 100 bytes of a second. If the part were used, its Q characters would show
  // on row 6.
  table.resize(444 + 100, 'Q');  // a cut second record
  WriteBytes(start / "VELTRAND.PDT", table);
  textscreen::PushKeys("21");
  textscreen::PushScan(kDown);
  textscreen::PushKeys("\r3");
  ASSERT_TRUE(Run());
  const textscreen::Snapshot& list = textscreen::Snapshots()[2];
  EXPECT_EQ(list.RowText(5).substr(14, 8), "ONLY ONE");
  EXPECT_EQ(list.RowText(6).substr(14, 24), std::string(24, ' '));
  // An empty row can still be chosen: Down moves to it, and Enter stores an empty name with record
  // 2.
  EXPECT_EQ(Written(), SettingsBytes("", 2, "LPT1"));
}

}  // namespace
}  // namespace installertest
