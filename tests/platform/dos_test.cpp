// DOS file names in the current directory: matching, reading and safe replacing.
#include "platform/dos/dos.h"
#include "platform/dos/run_files.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "tests/support/case_name.h"

namespace {

namespace fs = std::filesystem;

// Runs each test in a fresh empty directory.
class DosTest : public ::testing::Test {
 protected:
  // The functions under test look names up in the current directory, which belongs to the whole
  // process, so the old one is saved before the change. mkdtemp replaces the X characters of the
  // pattern in place, which is why dir_ is taken from it only after the call.
  void SetUp() override {
    old_ = fs::current_path();
    std::string pattern = (fs::temp_directory_path() / "vt_dos_XXXXXX").string();
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    dir_ = pattern;
    fs::current_path(dir_);
  }
  void TearDown() override {
    // Moves back out first, so that the process is not left standing in a directory that is about
    // to be removed.
    fs::current_path(old_);
    fs::remove_all(dir_);
  }
  static void Write(const std::string& name, const std::string& text) { std::ofstream(name, std::ios::binary) << text; }
  // A file that cannot be opened reads as an empty string, just like an empty file.
  static std::string Read(const std::string& name) {
    std::ifstream in(name, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  fs::path old_, dir_;
};

struct NameCase {
  const char* what;
  const char* name;
  // True when the name works in the current directory as it stands: not empty, not a dot name, and
  // without a drive, folder or root part.
  bool plain;
};
class PlainNameTest : public ::testing::TestWithParam<NameCase> {};
TEST_P(PlainNameTest, OnlyNamesWithoutAPathArePlain) { EXPECT_EQ(dos::IsPlainFileName(GetParam().name), GetParam().plain); }
// clang-format off
INSTANTIATE_TEST_SUITE_P(Names, PlainNameTest, ::testing::Values(
    NameCase{"data_file",        "VELTRAND.DAT", true},
    NameCase{"lower_case",       "veltrand.cri", true},
    NameCase{"device_name",      "LPT1",         true},
    NameCase{"empty",            "",             false},
    NameCase{"this_folder",      ".",            false},
    NameCase{"parent_folder",    "..",           false},
    NameCase{"in_the_parent",    "../X.DAT",     false},
    NameCase{"in_a_folder",      "DIR/X.DAT",    false},
    NameCase{"on_a_drive",       "C:X.DAT",      false},
    NameCase{"from_the_root",    "\\X.DAT",      false}),
    support::NamedBy<&NameCase::what>);
// clang-format on

TEST_F(DosTest, FindsTheExactSpellingFirstThenIgnoresCase) {
  EXPECT_FALSE(dos::FindFile("VELTRAND.DAT"));
  Write("veltrand.dat", "lower");
  EXPECT_EQ(dos::FindFile("VELTRAND.DAT"), "veltrand.dat");
  // Needs a file system that tells case apart: this must make a second file beside veltrand.dat,
  // since the checks below expect both spellings to exist.
  Write("VELTRAND.DAT", "upper");
  EXPECT_EQ(dos::FindFile("VELTRAND.DAT"), "VELTRAND.DAT");
  EXPECT_EQ(dos::FindFile("veltrand.dat"), "veltrand.dat");
  // Neither spelling is exact here. 'V' (0x56) sorts before 'v' (0x76), so the upper case file
  // wins.
  EXPECT_EQ(dos::FindFile("Veltrand.Dat"), "VELTRAND.DAT") << "of two matches, the first in byte order";
}

TEST_F(DosTest, DirectoriesAndPathsAreNotFiles) {
  fs::create_directory("VELTRAND.PRT");
  EXPECT_FALSE(dos::FindFile("VELTRAND.PRT"));
  EXPECT_FALSE(dos::ReadFileStart("VELTRAND.PRT", 100));
  Write("X.DAT", "x");
  EXPECT_FALSE(dos::FindFile("./X.DAT"));
  // The path leads up and straight back into this directory, so the file it names does exist. The
  // read fails because of the path, not because nothing is there.
  EXPECT_FALSE(dos::ReadFileStart("../" + dir_.filename().string() + "/X.DAT", 100));
}

TEST_F(DosTest, ReadsFilesUpToTheirLimitIncludingEmptyOnes) {
  // The length is given because the text starts with a zero byte, which would otherwise end it at
  // once.
  Write("a.bin", std::string("\x00\x01\xff", 3));
  Write("EMPTY", "");
  Write("BIG", std::string(10000, 'x') + "end");
  EXPECT_EQ(*dos::ReadFileStart("A.BIN", 100), (std::vector<uint8_t>{0, 1, 255}));
  EXPECT_EQ(*dos::ReadFileStart("A.BIN", 2), (std::vector<uint8_t>{0, 1}));
  // An empty file gives an empty vector, while a missing one gives no value at all, so callers can
  // tell them apart.
  EXPECT_TRUE(dos::ReadFileStart("EMPTY", 100)->empty());
  EXPECT_FALSE(dos::ReadFileStart("MISSING", 100));
  // The file has 10003 bytes, so a limit of 10002 drops only the final 'd'.
  const auto big = dos::ReadFileStart("BIG", 10002);  // more than one chunk, cut inside the last
  ASSERT_TRUE(big);
  EXPECT_EQ(std::string(big->begin(), big->end()), std::string(10000, 'x') + "en");
  EXPECT_EQ(dos::ReadFileStart("BIG", 20000)->size(), 10003u);
}

TEST_F(DosTest, WriteReplacesTheMatchingFileUnderItsOwnName) {
  // Being longer, the old text would leave a tail behind the new one if the file were overwritten
  // without being cut.
  Write("veltrand.cri", "old contents, longer than the new");
  ASSERT_TRUE(dos::WriteWholeFile("VELTRAND.CRI", {'n', 'e', 'w'}));
  EXPECT_EQ(Read("veltrand.cri"), "new");
  EXPECT_FALSE(fs::exists("VELTRAND.CRI"));
  EXPECT_EQ(dos::PathForWrite("VELTRAND.CRI"), "veltrand.cri");
  EXPECT_EQ(dos::PathForWrite("NEW.PRT"), "NEW.PRT");
  ASSERT_TRUE(dos::WriteWholeFile("NEW.PRT", {}));
  EXPECT_TRUE(fs::exists("NEW.PRT"));
  // Two files are expected, veltrand.cri and NEW.PRT; a leftover temporary would be the third.
  int files = 0;
  for (auto& e : fs::directory_iterator(".")) files += e.is_regular_file(), (void)e;
  EXPECT_EQ(files, 2) << "no temporary file is left behind";
}

TEST_F(DosTest, AFailedWriteLeavesNothingBehindAndSaysWhy) {
  fs::create_directory("VELTRAND.PRT");  // renaming a file over a directory fails
  std::string error;
  EXPECT_FALSE(dos::WriteWholeFile("VELTRAND.PRT", {1, 2, 3}, &error));
  EXPECT_NE(error.find("VELTRAND.PRT"), std::string::npos);
  int entries = 0;
  for (auto& e : fs::directory_iterator(".")) ++entries, (void)e;
  // The one entry is the directory made above, so a temporary that survived the failed rename
  // would show as a second.
  EXPECT_EQ(entries, 1);
  EXPECT_FALSE(dos::WriteWholeFile("../ESCAPE.PRT", {1}, &error));
  EXPECT_FALSE(fs::exists("../ESCAPE.PRT"));
}

TEST_F(DosTest, WrittenFilesGetOrdinaryPermissions) {
  ASSERT_TRUE(dos::WriteWholeFile("VELTRAND.PRT", {1}));
  struct stat info {};
  ASSERT_EQ(::stat("VELTRAND.PRT", &info), 0);
  // umask can only be read by setting it, so it is set to 0 and put back at once. With a mask of
  // 022 the file must have mode 0644; the 0600 that mkstemp gives a file would fail here.
  mode_t mask = ::umask(0);
  ::umask(mask);
  EXPECT_EQ(info.st_mode & 0777, 0666 & ~mask);
}

}  // namespace

namespace {

// Sets the file's times `seconds` into the past.
void Age(const std::string& name, int seconds) {
  // Takes the time from the file system's own clock, so no conversion between clocks is needed.
  const auto then = fs::file_time_type::clock::now() - std::chrono::seconds(seconds);
  fs::last_write_time(name, then);
}

TEST(StaleTemporaryNames, AreThoseOfReplaceFile) {
  struct Case {
    const char* name;
    bool temporary;
  };
  // A match needs a leading dot, a name of at least one character, the marker ".vtmp-" and then
  // exactly six letters or digits.
  const Case cases[] = {
      {".VELTRAND.PRT.vtmp-a1B2c3", true},
      {".VELTRAND.EXE.vtmp-ZZZZZZ", true},
      {".x.vtmp-000000", true},
      {"VELTRAND.PRT.vtmp-a1B2c3", false},  // not hidden
      {"..vtmp-a1B2c3", false},             // no name before the marker
      {".VELTRAND.PRT.vtmp-a1B2c", false},  // five characters
      {".VELTRAND.PRT.vtmp-a1B2c3d", false},
      {".VELTRAND.PRT.vtmp-a1B2.3", false},
      {".VELTRAND.PRT.XXXXXX", false},      // the old pattern of mkstemp
      {"VELTRAND.PRT", false},
  };
  for (const Case& c : cases) EXPECT_EQ(dos::IsStaleTemporaryName(c.name), c.temporary) << c.name;
}

TEST_F(DosTest, StaleTemporariesGoAndEverythingElseStays) {
  Write(".VELTRAND.CRI.vtmp-abc123", "killed save");
  // Ageing comes after writing, since a write sets the time to now. A file 120 seconds old goes
  // and one 10 seconds old stays, because the young one may belong to a save still running.
  Age(".VELTRAND.CRI.vtmp-abc123", 120);
  Write(".VELTRAND.PRT.vtmp-def456", "save at work");
  Age(".VELTRAND.PRT.vtmp-def456", 10);
  Write("VELTRAND.PRT", "settings");
  Age("VELTRAND.PRT", 120);
  fs::create_directory(".VELTRAND.DAT.vtmp-ghi789");
  Write("elsewhere", "kept");
  fs::create_symlink("elsewhere", ".VELTRAND.EXE.vtmp-jkl012");
  // Makes the link's target old, so a check that followed the link would see an old regular file
  // under a matching name. Both the link and its target must stay.
  Age("elsewhere", 120);
  dos::RemoveStaleTemporaries(".");
  EXPECT_FALSE(fs::exists(".VELTRAND.CRI.vtmp-abc123"));
  EXPECT_EQ(Read(".VELTRAND.PRT.vtmp-def456"), "save at work");
  EXPECT_EQ(Read("VELTRAND.PRT"), "settings");
  EXPECT_TRUE(fs::is_directory(".VELTRAND.DAT.vtmp-ghi789"));
  EXPECT_TRUE(fs::is_symlink(".VELTRAND.EXE.vtmp-jkl012"));
  EXPECT_EQ(Read("elsewhere"), "kept");
}

}  // namespace

// ---- the files of a tool's run ----

struct RefusalCase {
  const char* name;
  // Called with the test's directory as the current one, after IN.TXT is written, because a hard
  // link can only be made to a file that exists.
  void (*make)();         // makes OUT (and the input IN.TXT is there)
  const char* refusal;    // the start of OutputRefusal's reason; "" when OUT may be written
};

void MakeNothing() {}
void MakeOtherFile() { std::ofstream("OUT") << "other"; }
void MakeSameFile() { fs::create_symlink("IN.TXT", "OUT"); }
// A hard link has a path of its own that resolves to nothing else, so comparing paths cannot
// reveal the input; only the identity of the file can.
void MakeHardLink() { fs::create_hard_link("IN.TXT", "OUT"); }
// Opening a pipe for writing normally waits for a reader, so the refusal has to come before any
// open or the test would hang.
void MakePipe() { ::mkfifo("OUT", 0666); }
void MakeDirectory() { fs::create_directory("OUT"); }
void MakeLinkToADevice() { fs::create_symlink("/dev/null", "OUT"); }

// clang-format off
const RefusalCase kRefusals[] = {
  {"new_file",                MakeNothing,       ""},
  {"another_file",            MakeOtherFile,     ""},
  {"link_to_the_input",       MakeSameFile,      "it is IN.TXT, an input of this run"},
  {"hard_link_to_the_input",  MakeHardLink,      "it is IN.TXT, an input of this run"},
  {"pipe",                    MakePipe,          "it is not a regular file"},
  {"directory",               MakeDirectory,     "it is not a regular file"},
  {"link_to_a_device",        MakeLinkToADevice, "it is not a regular file"},
};
// clang-format on

class OutputRefusal : public DosTest, public ::testing::WithParamInterface<RefusalCase> {};

TEST_P(OutputRefusal, RefusesInputsAndWhatIsNoFile) {
  const RefusalCase& c = GetParam();
  // The recorded inputs live outside the fixture and outlast a test, so they are cleared before
  // and after.
  dos::ForgetInputs();
  Write("IN.TXT", "input");
  // Reading is what records IN.TXT as an input of the run; the refusals of both links below depend
  // on it.
  ASSERT_TRUE(dos::ReadBounded("IN.TXT", 100).text);
  c.make();
  const std::optional<std::string> refusal = dos::OutputRefusal("OUT");
  // No refusal becomes "", which matches the empty reason of the cases where OUT may be written.
  EXPECT_EQ(refusal.value_or(""), c.refusal);
  const dos::OutputWrite write = dos::WriteOutput("OUT", "new");
  EXPECT_EQ(write.written, *c.refusal == '\0') << write.message;
  EXPECT_EQ(write.refused, *c.refusal != '\0');
  // A write that went through either link would have changed the input itself.
  EXPECT_EQ(Read("IN.TXT"), "input");
  dos::ForgetInputs();
}

INSTANTIATE_TEST_SUITE_P(Outputs, OutputRefusal, ::testing::ValuesIn(kRefusals),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(DosTest, AnInputIsRefusedUnlessTheRunMayReplaceItOrHasForgottenIt) {
  dos::ForgetInputs();
  Write("IN.TXT", "input");
  ASSERT_TRUE(dos::ReadBounded("IN.TXT", 100).text);
  // The reason leaves out the input's name when the output is given by that same name; through a
  // link it says "it is IN.TXT".
  EXPECT_EQ(dos::OutputRefusal("IN.TXT").value_or(""), "it is an input of this run");
  // The name is matched without its folder and without regard to case, and the file need not
  // exist.
  EXPECT_EQ(dos::PageFileRefusal("sub/veltrand.png").value_or(""), "VELTRAND.* files are the program's own");
  Write("OTHER.TXT", "other input");
  ASSERT_TRUE(dos::ReadBounded("OTHER.TXT", 100).text);
  // The permission covers this one file: OTHER.TXT, also read as an input, is still refused.
  dos::MayReplace("IN.TXT");  // the file the run brings up to date
  EXPECT_FALSE(dos::OutputRefusal("IN.TXT"));
  EXPECT_TRUE(dos::OutputRefusal("OTHER.TXT"));
  dos::ForgetInputs();
  EXPECT_FALSE(dos::OutputRefusal("IN.TXT"));
}

TEST_F(DosTest, BoundedReadsTakeRegularFilesUpToTheirLimit) {
  Write("TEN", "0123456789");
  // The limit is inclusive: ten bytes pass a limit of 10 and fail one of 9. The "-" stands for no
  // text, so a failed read cannot pass for a good one.
  EXPECT_EQ(dos::ReadBounded("TEN", 10).text.value_or("-"), "0123456789");
  const dos::BoundedRead large = dos::ReadBounded("TEN", 9);
  EXPECT_EQ(large.fault, dos::ReadFault::tooLarge);
  EXPECT_EQ(large.reason, "is larger than the limit of 9 bytes");
  // With this option a file over the limit is no fault; the text is cut to its first four bytes.
  EXPECT_EQ(dos::ReadBounded("TEN", 4, dos::PastTheLimit::ignore).text.value_or("-"), "0123");
  EXPECT_EQ(dos::ReadBounded("NONE", 9).fault, dos::ReadFault::missing);
  ::mkfifo("PIPE", 0666);  // read from, it would wait for a writer for ever
  EXPECT_EQ(dos::ReadBounded("PIPE", 9).fault, dos::ReadFault::notRegular);
  // This device never ends and reports no useful size, so it has to be turned away by its kind.
  EXPECT_EQ(dos::ReadBounded("/dev/zero", 9).fault, dos::ReadFault::notRegular);
  EXPECT_EQ(dos::LimitText(16 * dos::kMegabyte), "16 MB");
}
