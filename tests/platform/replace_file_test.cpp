// Replacing a file completely or not at all: failures leave the old file and no
// temporary file, a planted symbolic link is never written through, and two runs
// replacing the same file at once each replace it whole.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <grp.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <set>
#include <string>

#include "platform/dos/dos.h"
#include "platform/dos/dos_replace.h"
#include "tests/support/scratch.h"

namespace {

namespace fs = std::filesystem;

std::string Read(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

void Write(const fs::path& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }

// Every entry of `dir` by name, with the contents of regular files.
std::set<std::string> Entries(const fs::path& dir) {
  std::set<std::string> entries;
  for (const auto& entry : fs::directory_iterator(dir)) {
    std::string name = entry.path().filename().string();
    entries.insert(entry.is_regular_file() ? name + "=" + Read(entry.path()) : name);
  }
  return entries;
}

// Runs `body` in a child process, optionally unable to grow any file (a full disk);
// the child's exit code.
// Runs `body` in a child process, where no file can grow when `fullDisk`, and as
// the user nobody when `asOtherUser` and the tests run as root (permissions do not
// stop root). The child's exit code; 3 when it could not become that user.
int InChild(const std::function<int()>& body, bool fullDisk, bool asOtherUser = false) {
  pid_t pid = ::fork();
  if (pid == 0) {
    constexpr uid_t kNobody = 65534;
    const bool drop = asOtherUser && ::geteuid() == 0;
    if (drop && (::setgroups(0, nullptr) != 0 || ::setgid(kNobody) != 0 || ::setuid(kNobody) != 0)) ::_exit(3);
    if (fullDisk) {
      ::signal(SIGXFSZ, SIG_IGN);
      rlimit none{0, 0};
      ::setrlimit(RLIMIT_FSIZE, &none);
    }
    ::_exit(body());
  }
  int status = 0;
  ::waitpid(pid, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

class ReplaceFileTest : public ::testing::Test {
 protected:
  void TearDown() override { ::chmod(dir_.c_str(), 0700); }  // so that the scratch folder can go
  std::string Target() const { return (dir_ / "TARGET.DAT").string(); }
  support::ScratchDirectory scratch_;
  const fs::path dir_ = scratch_.path();
};

TEST_F(ReplaceFileTest, ReplacesTheContentsAndLeavesNothingElse) {
  Write(Target(), "old contents that are longer");
  std::string error;
  ASSERT_TRUE(dos::ReplaceFile(Target(), std::string("new\0bytes", 9), &error)) << error;
  EXPECT_EQ(Entries(dir_), (std::set<std::string>{std::string("TARGET.DAT=new\0bytes", 20)}));
  ASSERT_TRUE(dos::ReplaceFile(Target(), ""));
  EXPECT_EQ(Read(Target()), "");
}

TEST_F(ReplaceFileTest, ALongNameLeavesRoomForTheTemporaryName) {
  const std::string longName = (dir_ / std::string(250, 'L')).string();
  Write(longName, "old");
  std::string error;
  ASSERT_TRUE(dos::ReplaceFile(longName, "new", &error)) << error;
  EXPECT_EQ(Read(longName), "new");
  EXPECT_EQ(std::distance(fs::directory_iterator(dir_), fs::directory_iterator()), 1);
}

TEST_F(ReplaceFileTest, KeepsTheOldModeOrTakesTheGivenOne) {
  Write(Target(), "old");
  ::chmod(Target().c_str(), 0640);
  ASSERT_TRUE(dos::ReplaceFile(Target(), "new"));
  EXPECT_EQ(fs::status(Target()).permissions(), fs::perms(0640));
  ASSERT_TRUE(dos::ReplaceFileWithMode(Target(), "new", 0755));
  EXPECT_EQ(fs::status(Target()).permissions(), fs::perms(0755));

  const std::string fresh = (dir_ / "NEW.DAT").string();
  mode_t mask = ::umask(027);
  ASSERT_TRUE(dos::ReplaceFile(fresh, "x"));
  ::umask(mask);
  EXPECT_EQ(fs::status(fresh).permissions(), fs::perms(0640)) << "a new file gets 0666 less the umask";
}

struct FailureCase {
  const char* what;
  std::function<void(const fs::path& dir)> prepare;  // makes the write fail
  const char* target;                                // relative to the directory
  bool fullDisk;                                     // written where no file can grow
  bool asOtherUser;                                  // tried as nobody when run as root
  const char* reason;                                // the error given
};

void PrintTo(const FailureCase& c, std::ostream* os) { *os << c.what; }

// clang-format off
const FailureCase kFailures[] = {
  {"full disk",
   [](const fs::path& dir) { Write(dir / "TARGET.DAT", "old"); },
   "TARGET.DAT", true, false, "File too large"},
  {"target is a directory",
   [](const fs::path& dir) { fs::create_directory(dir / "TARGET.DAT"); Write(dir / "TARGET.DAT" / "inside", "kept"); },
   "TARGET.DAT", false, false, "Is a directory"},
  {"missing directory",
   [](const fs::path&) {},
   "MISSING/TARGET.DAT", false, false, "No such file or directory"},
  {"no file name",
   [](const fs::path& dir) { Write(dir / "TARGET.DAT", "old"); },
   "", false, false, "Invalid argument"},
  {"read-only directory",
   [](const fs::path& dir) { Write(dir / "TARGET.DAT", "old"); ::chmod(dir.c_str(), 0555); },
   "TARGET.DAT", false, true, "Permission denied"},
};
// clang-format on

class ReplaceFileFailure : public ReplaceFileTest, public ::testing::WithParamInterface<FailureCase> {};

TEST_P(ReplaceFileFailure, LeavesTheOldFileAndNoTemporary) {
  const FailureCase& c = GetParam();
  c.prepare(dir_);
  const std::set<std::string> before = Entries(dir_);
  const std::string path = (dir_ / c.target).string();
  const int code = InChild(
      [&] {
        std::string error;
        if (dos::ReplaceFile(path, "new contents", &error)) return 0;
        return error == c.reason ? 1 : 2;
      },
      c.fullDisk, c.asOtherUser);
  ::chmod(dir_.c_str(), 0700);
  EXPECT_EQ(code, 1) << "0: it succeeded; 2: another reason was given";
  EXPECT_EQ(Entries(dir_), before);
  if (fs::is_directory(dir_ / "TARGET.DAT")) {
    EXPECT_EQ(Read(dir_ / "TARGET.DAT" / "inside"), "kept");
  }
}

INSTANTIATE_TEST_SUITE_P(Failures, ReplaceFileFailure, ::testing::ValuesIn(kFailures),
                         [](const ::testing::TestParamInfo<FailureCase>& info) {
                           std::string name = info.param.what;
                           for (char& ch : name) ch = std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_';
                           return name;
                         });

// A symbolic link planted at the first temporary name is neither followed nor
// removed: the next name is used instead.
TEST_F(ReplaceFileTest, APlantedLinkAtATemporaryNameIsNotFollowed) {
  Write(Target(), "old");
  const fs::path victim = dir_ / "victim";
  Write(victim, "not to be touched");
  const fs::path planted = dir_ / ".TARGET.DAT.vtmp-AAAAAA";
  fs::create_symlink(victim, planted);
  int calls = 0;
  auto suffix = [&calls] { return ++calls == 1 ? std::string("AAAAAA") : std::string("BBBBBB"); };
  std::string error;
  ASSERT_TRUE(dos::detail::ReplaceFileNamed(Target(), "new", std::nullopt, suffix, &error)) << error;
  EXPECT_EQ(Read(Target()), "new");
  EXPECT_EQ(Read(victim), "not to be touched");
  EXPECT_TRUE(fs::is_symlink(planted));
  EXPECT_FALSE(fs::exists(dir_ / ".TARGET.DAT.vtmp-BBBBBB"));
}

TEST_F(ReplaceFileTest, GivesUpWhenEveryTemporaryNameIsTaken) {
  Write(Target(), "old");
  Write(dir_ / ".TARGET.DAT.vtmp-AAAAAA", "someone else's");
  std::string error;
  EXPECT_FALSE(dos::detail::ReplaceFileNamed(Target(), "new", std::nullopt, [] { return "AAAAAA"; }, &error));
  EXPECT_EQ(error, "File exists");
  EXPECT_EQ(Read(Target()), "old");
  EXPECT_EQ(Read(dir_ / ".TARGET.DAT.vtmp-AAAAAA"), "someone else's");
}

TEST(ReplaceFileNames, RandomSuffixesAreSixLettersOrDigitsAndDiffer) {
  const std::string a = dos::detail::RandomSuffix(), b = dos::detail::RandomSuffix();
  EXPECT_EQ(a.size(), 6u);
  EXPECT_EQ(a.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789"), std::string::npos);
  EXPECT_NE(a, b);
}

// Two processes replace the same file over and over: every replacement succeeds,
// the file always ends whole (one writer's bytes), and no temporary is left.
TEST_F(ReplaceFileTest, TwoRunsAtOnceDoNotCollide) {
  const std::string first(100000, 'a'), second(100000, 'b');
  auto writer = [this](const std::string& text) {
    return [this, text] {
      for (int i = 0; i < 50; ++i)
        if (!dos::ReplaceFile(Target(), text)) return 1;
      return 0;
    };
  };
  pid_t other = ::fork();
  if (other == 0) ::_exit(writer(second)());
  const int mine = writer(first)();
  int status = 0;
  ::waitpid(other, &status, 0);
  EXPECT_EQ(mine, 0);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);
  const std::string result = Read(Target());
  EXPECT_TRUE(result == first || result == second);
  EXPECT_EQ(std::distance(fs::directory_iterator(dir_), fs::directory_iterator()), 1);
}

}  // namespace
