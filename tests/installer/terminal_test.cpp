// The real installer in a real terminal: tmux runs veltrand-install in a copy
// of the distribution folder, the test types at it and reads the screen, then
// checks the installed folder.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include "tests/support/scratch.h"

namespace {

namespace fs = std::filesystem;

// The files that must arrive unchanged. VELTRAND.PRT is not among them because the printer setup
// writes it.
const std::vector<std::string> kDelivered{"VELTRAND.EXE", "VELTRAND.PDT", "VELTRAND.DAT",
                                          "VELTRAND.ICO", "ORDER.TXT",    "MANUAL.TXT"};

// Runs a program (no shell) and returns what it wrote to standard output when
// `capture` is set; otherwise its output goes nowhere (a tmux server started by
// it would keep a pipe open for ever).
std::string Output(const std::vector<std::string>& argv, bool capture, const fs::path& directory = {},
                   int* exitCode = nullptr) {
  int pipeEnds[2];
  // On this early return *exitCode keeps the value the caller gave it.
  if (::pipe(pipeEnds) != 0) return {};
  pid_t pid = ::fork();
  if (pid == 0) {
    // The child leaves with 126 when the directory cannot be entered and with 127 when the program
    // cannot be started. It uses _exit so that the exit handlers and buffered output copied from
    // the test process do not run a second time.
    if (!directory.empty() && ::chdir(directory.c_str()) != 0) ::_exit(126);
    int null = ::open("/dev/null", O_WRONLY);
    ::dup2(capture ? pipeEnds[1] : null, STDOUT_FILENO);
    ::dup2(null, STDERR_FILENO);
    ::close(pipeEnds[1]);
    ::close(pipeEnds[0]);
    // The pointers refer to the strings in argv, which stay alive until execvp replaces the
    // process. The null pointer at the end is what tells execvp where the list stops.
    std::vector<char*> args;
    for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    ::execvp(args[0], args.data());
    ::_exit(127);
  }
  ::close(pipeEnds[1]);
  // Reading goes on until no process holds the write end of the pipe, which is why the parent has
  // just closed its own copy. The wait comes after the reading: a child with more output than the
  // pipe holds would otherwise block while the parent waits for it.
  std::string out;
  char buffer[4096];
  ssize_t got;
  while ((got = ::read(pipeEnds[0], buffer, sizeof buffer)) > 0) out.append(buffer, static_cast<size_t>(got));
  ::close(pipeEnds[0]);
  int status = 0;
  ::waitpid(pid, &status, 0);
  // A program ended by a signal has no exit code and is reported as -1.
  if (exitCode) *exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return out;
}

// The quotes keep a blank in the path from splitting it in the shell command that tmux runs.
std::string Quoted(const fs::path& path) { return "'" + path.string() + "'"; }

class TerminalInstall : public ::testing::Test {
 protected:
  // The scratch directory's name goes into the socket name, so each test speaks to a tmux server
  // of its own.
  void SetUp() override { socket = "vt-installer-test-" + root.filename().string(); }
  // Ends the server together with the shell that may still be in its final sleep. This happens
  // before the fixture's members, and with them the scratch directory, are destroyed.
  void TearDown() override { Tmux({"kill-server"}); }

  std::string Tmux(std::vector<std::string> args, bool capture = false) {
    // The common options must stand before the tmux command: -L picks the test's server, -f
    // /dev/null keeps the user's configuration out, and -u makes tmux write UTF-8.
    args.insert(args.begin(), {VELTRAND_TMUX, "-u", "-L", socket, "-f", "/dev/null"});
    return Output(args, capture);
  }
  std::string Screen() { return Tmux({"capture-pane", "-p", "-t", "vt"}, true); }
  // tmux takes names such as Down and Enter as those keys and sends other text, such as 2, as
  // typed characters.
  void Keys(const std::string& keys) { Tmux({"send-keys", "-t", "vt", keys}); }

  // Waits until the terminal shows `text` (10 seconds at most).
  bool Shows(const std::string& text) {
    for (int i = 0; i < 200; ++i) {
      if (Screen().find(text) != std::string::npos) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return false;
  }

  // Copies the distribution folder and installs it with printer 2 on COM1.
  // `environment` ("NAME=value ") goes before the program on its command line.
  void Install(const std::string& environment = "", const std::string& columns = "80", const std::string& rows = "25") {
    fs::path dist = VELTRAND_DIST_DIR;
    // The installer creates its VELTRAND folder inside the folder it runs in, so it works on a
    // copy and the distribution folder stays as delivered.
    fs::copy(dist, root / "dist", fs::copy_options::recursive);
    ::setenv("LANG", "C.UTF-8", 1);
    // With root /tmp/x and TERM=dumb this reads: cd '/tmp/x/dist' && TERM=dumb ./veltrand-install;
    // echo $? > '/tmp/x/exit'; sleep 60. The exit file appears once the installer has ended, which
    // the tests use as their signal, and the sleep keeps the pane open so that its last screen can
    // still be read.
    std::string command = "cd " + Quoted(root / "dist") + " && " + environment + "./veltrand-install; echo $? > " +
                          Quoted(root / "exit") + "; sleep 60";
    // A detached session needs no terminal of the test's own, so its size has to be given here.
    Tmux({"new-session", "-d", "-x", columns, "-y", rows, "-s", "vt", command});
  }

  void InstallThroughTheTerminal();

  // Must stay above root: members are initialised in the order of their declaration, and root
  // takes its value from this one.
  support::ScratchDirectory scratch;  // removed afterwards
  fs::path root = scratch.path();    // the scratch directory
  std::string socket;  // the tmux server of the test
};

// The second record's name of a table, cut at its NUL as the printer list shows it.
std::string SecondPrinterName(const std::vector<uint8_t>& table) {
  // Records are 444 bytes long and begin with a 24-byte name. The table must hold at least 444 +
  // 24 = 468 bytes.
  std::string second(table.begin() + 444, table.begin() + 444 + 24);
  // A name that starts with a NUL is left at its full 24 bytes.
  if (second.find('\0') != std::string::npos && second[0] != '\0') second.erase(second.find('\0'));
  return second;
}

// True when the distribution folder holds the six files; otherwise `missing` names the others.
bool DistributionComplete(std::string* missing) {
  // The result depends on the string being empty at the end, so the caller passes it in empty.
  // Each name gets a blank in front, which lets it follow the word "lacks" in the messages.
  for (const std::string& name : kDelivered) {
    if (!fs::exists(fs::path(VELTRAND_DIST_DIR) / name)) *missing += " " + name;
  }
  return missing->empty();
}

// Installs the copied distribution folder through the terminal: "2", port 4
// (COM1), printer 2, exit the setup.
void TerminalInstall::InstallThroughTheTerminal() {
  // A failed ASSERT leaves this method but not the test that called it, so callers check
  // HasFatalFailure() before they go on.
  ASSERT_FALSE(root.empty());
  ASSERT_TRUE(fs::exists(VELTRAND_TMUX)) << "tmux is missing: run scripts/setup.sh";
  Install();
  // Each key is sent after the screen it belongs to has appeared; sent earlier, it could be taken
  // by the screen before.
  ASSERT_TRUE(Shows("SELECT A NUMBER -->")) << Screen();
  std::string menu = Screen();
  EXPECT_NE(menu.find("╔═══"), std::string::npos) << menu;
  EXPECT_NE(menu.find("\"VELTRAND\"  INSTALL PROGRAM"), std::string::npos) << menu;
  Keys("2");
  ASSERT_TRUE(Shows("\"VELTRAND\"  PRINTER SETUP")) << Screen();
  Keys("2");
  ASSERT_TRUE(Shows("PRINTER PORT SELECTION")) << Screen();
  Keys("4");
  ASSERT_TRUE(Shows("SET FOR --> COM1")) << Screen();
  Keys("1");
  ASSERT_TRUE(Shows("USE ENTER TO MAKE SELECTION.")) << Screen();
  // The highlight starts on the first printer, so one Down reaches the second.
  Keys("Down");
  Keys("Enter");
  ASSERT_TRUE(Shows("EXIT SETUP")) << Screen();
  Keys("3");
  ASSERT_TRUE(Shows("\"VELTRAND\" INSTALLATION COMPLETE")) << Screen();
  // The completion text can be on the screen before the process has ended, so the exit file gets
  // up to 100 x 50 ms = 5 seconds more. If it does not appear in that time, the comparison below
  // fails.
  for (int i = 0; i < 100 && !fs::exists(root / "exit"); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(50));
  EXPECT_EQ(support::ReadBytes(root / "exit"), std::vector<uint8_t>({'0', '\n'}));
}

TEST_F(TerminalInstall, InstallsTheDistributionFolderWithPrinterAndPort) {
  std::string missing;
  ASSERT_TRUE(DistributionComplete(&missing)) << "the distribution folder lacks" << missing;
  InstallThroughTheTerminal();
  if (HasFatalFailure()) return;

  fs::path installed = root / "dist" / "VELTRAND";
  for (const std::string& name : kDelivered) {
    EXPECT_EQ(support::ReadBytes(installed / name), support::ReadBytes(fs::path(VELTRAND_DIST_DIR) / name)) << name;
  }
  // Comparing contents says nothing about permissions, so the owner's execute bit is checked
  // separately.
  struct stat info {};
  ASSERT_EQ(::stat((installed / "VELTRAND.EXE").c_str(), &info), 0);
  EXPECT_TRUE(info.st_mode & S_IXUSR);

  std::vector<uint8_t> settings = support::ReadBytes(installed / "VELTRAND.PRT");
  // One length byte, 25 bytes of name, two of record number, one length byte and four of port
  // name: 1 + 25 + 2 + 1 + 4 = 33.
  ASSERT_EQ(settings.size(), 33u);
  std::vector<uint8_t> table = support::ReadBytes(installed / "VELTRAND.PDT");
  ASSERT_GE(table.size(), 2u * 444);
  EXPECT_EQ(std::string(settings.begin() + 1, settings.begin() + 1 + settings[0]), SecondPrinterName(table));
  // The record number has its low byte first: 2 and 0 make record 2.
  EXPECT_EQ(settings[26], 2);
  EXPECT_EQ(settings[27], 0);
  // The literal is in two pieces because a hexadecimal escape takes every hex digit that follows,
  // and the C of COM1 is one.
  EXPECT_EQ(std::string(settings.begin() + 28, settings.end()), std::string("\x04" "COM1"));
}

TEST_F(TerminalInstall, WithoutColoursOnlyTheHighlightShowsReversed) {
  std::string missing;
  ASSERT_TRUE(DistributionComplete(&missing)) << "the distribution folder lacks" << missing;
  ASSERT_FALSE(root.empty());
  // The blank at the end separates the assignment from the program name. Set there, TERM replaces
  // tmux's own value for the installer alone.
  Install("TERM=vt100 ");
  ASSERT_TRUE(Shows("SELECT A NUMBER -->")) << Screen();
  Keys("2");
  ASSERT_TRUE(Shows("\"VELTRAND\"  PRINTER SETUP")) << Screen();
  Keys("1");
  ASSERT_TRUE(Shows("USE ENTER TO MAKE SELECTION.")) << Screen();
  // With -e the capture keeps the escape sequences, without which reversed text could not be told
  // from plain text.
  std::string shown = Tmux({"capture-pane", "-p", "-e", "-t", "vt"}, true);
  const std::string reverse = "\x1b[7m";
  size_t first = shown.find(reverse);
  ASSERT_NE(first, std::string::npos) << "the highlighted printer is not reversed";
  // Four line ends before the first reversal put it on the fifth line, where the first printer
  // stands.
  EXPECT_EQ(std::count(shown.begin(), shown.begin() + static_cast<long>(first), '\n'), 4) << "reversed before row 5";
  EXPECT_EQ(shown.find(reverse, first + 1), std::string::npos) << "more than the highlight is reversed";
}

TEST_F(TerminalInstall, ATerminalThatCannotPlaceTheCursorIsRefused) {
  std::string missing;
  if (!DistributionComplete(&missing)) GTEST_SKIP() << "the distribution folder lacks" << missing << " (not built yet)";
  ASSERT_FALSE(root.empty());
  Install("TERM=dumb ");
  ASSERT_TRUE(Shows("cannot place the cursor")) << Screen();
  for (int i = 0; i < 100 && !fs::exists(root / "exit"); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(50));
  EXPECT_EQ(support::ReadBytes(root / "exit"), std::vector<uint8_t>({'1', '\n'}));
  // The refusal has to come before the installer creates its folder.
  EXPECT_FALSE(fs::exists(root / "dist" / "VELTRAND"));
}

TEST_F(TerminalInstall, TooSmallAWindowAsksToBeEnlargedUntilItIs) {
  std::string missing;
  ASSERT_TRUE(DistributionComplete(&missing)) << "the distribution folder lacks" << missing;
  ASSERT_FALSE(root.empty());
  Install("", "70", "20");
  ASSERT_TRUE(Shows("Make the window at least 80 x 25 (it is 70 x 20).")) << Screen();
  // The installer is still running and gets no key here; the new size alone must bring up the
  // menu.
  Tmux({"resize-window", "-t", "vt", "-x", "80", "-y", "25"});
  ASSERT_TRUE(Shows("SELECT A NUMBER -->")) << Screen();
  EXPECT_EQ(Screen().find("Make the window"), std::string::npos);
}

TEST_F(TerminalInstall, InstalledFilesServeTheMainProgram) {
  std::string missing;
  ASSERT_TRUE(DistributionComplete(&missing)) << "the distribution folder lacks" << missing;
  InstallThroughTheTerminal();
  if (HasFatalFailure()) return;
  fs::path installed = root / "dist" / "VELTRAND";
  // The LIST screen (stock data), the UTIL menu (printer settings), its printer list (printer table).
  std::ofstream(root / "script") << "key F9\ntype 1\ntexts " << (root / "texts").string() << "\n";
  // Starts at a value that fails the check below, in case Output returns without setting it.
  int code = -1;
  // The simulator runs inside the installed folder, so that it works with the files found there.
  Output({VELTRAND_SIM, (root / "script").string()}, false, installed, &code);
  EXPECT_EQ(code, 0);
  std::ifstream in(root / "texts");
  std::string texts((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());

  std::vector<uint8_t> data = support::ReadBytes(installed / "VELTRAND.DAT");
  // The name is a length byte at 38084 followed by up to 18 characters. The check covers the
  // furthest byte read below, 38084 + 18.
  ASSERT_GT(data.size(), 38084u + 19);
  std::string firstStock(data.begin() + 38085, data.begin() + 38085 + std::min<uint8_t>(data[38084], 18));
  while (!firstStock.empty() && firstStock.back() == ' ') firstStock.pop_back();
  EXPECT_NE(texts.find(firstStock), std::string::npos) << "stock " << firstStock << " not listed";

  std::vector<uint8_t> table = support::ReadBytes(installed / "VELTRAND.PDT");
  EXPECT_NE(texts.find("1: SELECT PRINTER: SET FOR " + SecondPrinterName(table)), std::string::npos) << texts;
  EXPECT_NE(texts.find("2: SELECT PRINTER PORT: SET FOR COM1"), std::string::npos) << texts;
  std::string first(table.begin(), table.begin() + 24);
  // Without a NUL the position is the size, which erases nothing; npos itself would make erase
  // throw.
  first.erase(first.find('\0') == std::string::npos ? first.size() : first.find('\0'));
  EXPECT_NE(texts.find(first), std::string::npos) << "the printer list shows the installed table";
}

}  // namespace
