// The home folder of `veltrand --home`: which folder the environment names,
// its first filling with the installed sample data, printer table and port map,
// and the refresh of the copies the user never changed.
#include "app/home.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>

#include "platform/ports/ports.h"
#include "tests/support/scratch.h"

namespace {

namespace fs = std::filesystem;

struct FolderCase {
  const char* xdgDataHome;  // null: not set
  const char* home;
  const char* folder;       // "" when none can be named
};

TEST(HomeFolder, FollowsTheDesktopsDataFolder) {
  // clang-format off
  const FolderCase cases[] = {
    {"/data/anna",   "/home/anna", "/data/anna/veltrand"},
    {nullptr,        "/home/anna", "/home/anna/.local/share/veltrand"},
    {"",             "/home/anna", "/home/anna/.local/share/veltrand"},  // set but empty
    {"relative/dir", "/home/anna", "/home/anna/.local/share/veltrand"},  // only an absolute path counts
    {nullptr,        nullptr,      ""},
    {nullptr,        "not/absolute", ""},
  };
  // clang-format on
  for (const FolderCase& c : cases) {
    EXPECT_EQ(app::HomeFolder(c.xdgDataHome, c.home), fs::path(c.folder))
        << (c.xdgDataHome ? c.xdgDataHome : "(unset)") << " " << (c.home ? c.home : "(unset)");
  }
}

std::string Read(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

class EnterHomeFolder : public ::testing::Test {
 protected:
  void SetUp() override {
    fs::create_directory(root_ / "shared");
    std::ofstream(root_ / "shared" / "VELTRAND.DAT") << "sample data";
    std::ofstream(root_ / "shared" / "VELTRAND.PDT") << "printer table";
    std::ofstream(root_ / "shared" / "VELTRAND.PORTS") << "# port map";
  }
  support::ScratchDirectory scratch_;  // the current directory comes back at the end
  const fs::path root_ = scratch_.path();
};

TEST_F(EnterHomeFolder, TheFirstStartMakesThePrivateFolderAndCopiesTheSharedFiles) {
  const fs::path home = root_ / "xdg" / "veltrand";
  std::string error, warning;
  ASSERT_TRUE(app::EnterHomeFolder(home, root_ / "shared", error, warning)) << error;
  EXPECT_EQ(warning, "");
  EXPECT_EQ(fs::current_path(), home);
  EXPECT_EQ(Read(home / "VELTRAND.DAT"), "sample data");
  EXPECT_EQ(Read(home / "VELTRAND.PDT"), "printer table");
  EXPECT_EQ(Read(home / "VELTRAND.PORTS"), "# port map");
  EXPECT_EQ(fs::status(home).permissions() & fs::perms::all, fs::perms::owner_all);
}

// The port map a home folder gets is an example only: it sends no port anywhere
// and leaves the paper at Letter until the user takes a # away.
TEST(HomePortMap, TheDeliveredExampleMapsNothing) {
  std::ifstream in(VELTRAND_PORTS_EXAMPLE);
  const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  ASSERT_FALSE(text.empty());
  for (const char* port : {"LPT1", "LPT2", "LPT3", "COM1", "COM2", "COM3", "COM4"}) {
    EXPECT_FALSE(ports::MapTarget(text, port).has_value()) << port;
  }
  EXPECT_EQ(ports::PaperIn(text), ports::Paper::Letter);
}

TEST_F(EnterHomeFolder, TheUsersOwnFilesStayAsTheyAre) {
  const fs::path home = root_ / "veltrand";
  fs::create_directory(home);
  std::ofstream(home / "veltrand.dat") << "my own data";  // any case, as the program finds it
  std::string error, warning;
  ASSERT_TRUE(app::EnterHomeFolder(home, root_ / "shared", error, warning)) << error;
  EXPECT_EQ(Read(home / "veltrand.dat"), "my own data");
  EXPECT_FALSE(fs::exists(home / "VELTRAND.DAT"));
  EXPECT_EQ(Read(home / "VELTRAND.PDT"), "printer table");  // the missing one is brought
}

// A later package brings a newer printer table: the copies the user never
// changed follow it, the ones the user changed stay theirs.
TEST_F(EnterHomeFolder, ALaterStartRefreshesTheUnchangedCopiesOnly) {
  const fs::path home = root_ / "veltrand";
  std::string error, warning;
  ASSERT_TRUE(app::EnterHomeFolder(home, root_ / "shared", error, warning)) << error;
  std::ofstream(home / "VELTRAND.DAT") << "my own data";  // changed by the user
  std::ofstream(root_ / "shared" / "VELTRAND.PDT") << "newer printer table";
  std::ofstream(root_ / "shared" / "VELTRAND.DAT") << "newer sample data";
  ASSERT_TRUE(app::EnterHomeFolder(home, root_ / "shared", error, warning)) << error;
  EXPECT_EQ(warning, "");
  EXPECT_EQ(Read(home / "VELTRAND.PDT"), "newer printer table");
  EXPECT_EQ(Read(home / "VELTRAND.DAT"), "my own data");
  EXPECT_EQ(Read(home / "VELTRAND.PORTS"), "# port map");

  // The refreshed copy is still a copy: the next table reaches it too, while the
  // changed file stays changed even when the installed one changes back.
  std::ofstream(root_ / "shared" / "VELTRAND.PDT") << "newest printer table";
  std::ofstream(root_ / "shared" / "VELTRAND.DAT") << "sample data";
  ASSERT_TRUE(app::EnterHomeFolder(home, root_ / "shared", error, warning)) << error;
  EXPECT_EQ(Read(home / "VELTRAND.PDT"), "newest printer table");
  EXPECT_EQ(Read(home / "VELTRAND.DAT"), "my own data");
}

// A folder filled before copies were recorded: a file equal to the installed one
// counts as a copy from then on, any other is the user's.
TEST_F(EnterHomeFolder, CopiesMadeBeforeTheRecordAreKnownByTheirBytes) {
  const fs::path home = root_ / "veltrand";
  fs::create_directory(home);
  std::ofstream(home / "VELTRAND.PDT") << "printer table";
  std::ofstream(home / "VELTRAND.DAT") << "older data of mine";
  std::string error, warning;
  ASSERT_TRUE(app::EnterHomeFolder(home, root_ / "shared", error, warning)) << error;
  std::ofstream(root_ / "shared" / "VELTRAND.PDT") << "newer printer table";
  std::ofstream(root_ / "shared" / "VELTRAND.DAT") << "newer sample data";
  ASSERT_TRUE(app::EnterHomeFolder(home, root_ / "shared", error, warning)) << error;
  EXPECT_EQ(Read(home / "VELTRAND.PDT"), "newer printer table");
  EXPECT_EQ(Read(home / "VELTRAND.DAT"), "older data of mine");
}

// `veltrand FOLDER` and `veltrand FOLDER/VELTRAND.DAT`, as a file manager opens it.
TEST_F(EnterHomeFolder, AFolderOrItsDataFileNamesTheFolderToRunIn) {
  fs::create_directory(root_ / "mine");
  std::ofstream(root_ / "mine" / "veltrand.dat") << "data";
  std::ofstream(root_ / "notes.txt") << "x";
  struct Case {
    fs::path argument, folder;  // folder empty: refused
    const char* says;
  };
  // clang-format off
  const Case cases[] = {
    {root_ / "mine",                  root_ / "mine", ""},
    {root_ / "mine" / "veltrand.dat", root_ / "mine", ""},
    {root_ / "mine" / "VELTRAND.DAT", root_ / "mine", ""},  // not there in this case: the folder still is
    {"VELTRAND.DAT",                  ".",            ""},
    {root_ / "notes.txt",             "",             "not a folder or a VELTRAND.DAT"},
    {root_ / "none",                  "",             "no such folder"},
    {root_ / "none" / "VELTRAND.DAT", "",             "no such folder"},
  };
  // clang-format on
  for (const Case& c : cases) {
    std::string error;
    EXPECT_EQ(app::FolderNamed(c.argument, error), c.folder) << c.argument;
    EXPECT_NE(error.find(c.says), std::string::npos) << c.argument << ": " << error;
  }
}

TEST_F(EnterHomeFolder, AMissingInstalledFileIsAWarningAndAFolderThatCannotBeMadeAnError) {
  fs::remove(root_ / "shared" / "VELTRAND.PDT");
  std::string error, warning;
  ASSERT_TRUE(app::EnterHomeFolder(root_ / "a", root_ / "shared", error, warning)) << error;
  EXPECT_NE(warning.find("VELTRAND.PDT is not there"), std::string::npos) << warning;
  EXPECT_TRUE(fs::exists(root_ / "a" / "VELTRAND.DAT"));

  std::ofstream(root_ / "file") << "x";
  EXPECT_FALSE(app::EnterHomeFolder(root_ / "file" / "veltrand", root_ / "shared", error, warning));
  EXPECT_NE(error.find("cannot use the folder"), std::string::npos) << error;
  EXPECT_EQ(fs::current_path(), root_ / "a") << "the current directory stays";
}

}  // namespace
