// The command-line conventions, through the real programs: --help on standard
// output with exit code 0, --version with the project version, and a wrong
// command line as one line on standard error starting with the program's name,
// exit code 2. Then the failures that must never end with exit code 0.
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tests/platform/command_line_programs.h"

// Starts the built programs as child processes and judges them by exit code, output and files
// left. A test calls RunProgram, which hands its scratch folder to RunIn; that collects both
// outputs in files, waits for the child and returns an Outcome. The current directory of the test
// process changes during a run, so runs must not overlap in threads. Because RunIn deletes its own
// output files, whatever remains in the folder comes from the test or from the program.
extern char** environ;

namespace {

namespace fs = std::filesystem;

struct Outcome {
  // Remains -1 when the child could not be started, which no test accepts.
  int exitCode = -1;
  std::string out, err;
};

// A file that cannot be opened gives an empty string, so a missing file looks the same as an empty
// one.
std::string ReadText(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// The environment of a child with no display, so no program can open a window.
std::vector<std::string> NoDisplayEnvironment() {
  std::vector<std::string> env;
  for (char** e = environ; *e; ++e) {
    const std::string var = *e;
    // The equals sign is part of each comparison, so only these exact names are dropped and not
    // longer names that begin alike.
    const bool display = var.rfind("DISPLAY=", 0) == 0 || var.rfind("WAYLAND_DISPLAY=", 0) == 0 ||
                         var.rfind("SDL_VIDEODRIVER=", 0) == 0;
    if (!display) env.push_back(var);
  }
  return env;
}

// Runs `path` with `args` in `dir`, standard input empty, both outputs kept
// (standard output goes to `output` instead when one is named).
Outcome RunIn(const fs::path& dir, const std::string& path, const std::vector<std::string>& args,
              const fs::path& output = {}, const fs::path& input = "/dev/null") {
  const fs::path out = output.empty() ? dir / ".out" : output, err = dir / ".err";
  posix_spawn_file_actions_t files;
  posix_spawn_file_actions_init(&files);
  // These actions take effect in the child, putting files on descriptors 0, 1 and 2. The test's
  // own streams are not touched.
  posix_spawn_file_actions_addopen(&files, 0, input.c_str(), O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&files, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  posix_spawn_file_actions_addopen(&files, 2, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  std::vector<std::string> words{path};
  words.insert(words.end(), args.begin(), args.end());
  std::vector<char*> argv;
  // The pointers lead into the strings of words, so that vector must not change from here until
  // the child is started.
  for (std::string& w : words) argv.push_back(w.data());
  argv.push_back(nullptr);
  std::vector<std::string> envText = NoDisplayEnvironment();
  std::vector<char*> envp;
  for (std::string& e : envText) envp.push_back(e.data());
  envp.push_back(nullptr);
  const fs::path saved = fs::current_path();
  // The child inherits the current directory, so the test moves there itself and returns after the
  // wait. A relative program path would be looked up from dir.
  fs::current_path(dir);
  pid_t pid = 0;
  Outcome run;
  if (posix_spawn(&pid, path.c_str(), &files, nullptr, argv.data(), envp.data()) == 0) {
    int status = 0;
    waitpid(pid, &status, 0);
    // A child killed by a signal gets 128 plus its number, as in a shell: signal 11 gives 139,
    // which cannot be taken for 0, 1 or 2.
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  }
  fs::current_path(saved);
  posix_spawn_file_actions_destroy(&files);
  run.err = ReadText(err);
  // Removed so that Files lists only what the program or the test left.
  fs::remove(err);
  // A named output is neither read nor removed, as it may be a device such as /dev/full. run.out
  // stays empty then.
  if (output.empty()) {
    run.out = ReadText(out);
    fs::remove(out);
  }
  return run;
}

// Gives each test a new folder, in which its programs run and which is removed with everything in
// it.
class CommandLine : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "vt-cli-XXXXXX").string();
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    dir_ = pattern;
  }
  void TearDown() override { fs::remove_all(dir_); }
  Outcome RunProgram(const std::string& path, const std::vector<std::string>& args, const fs::path& output = {},
                     const fs::path& input = "/dev/null") {
    return RunIn(dir_, path, args, output, input);
  }
  // Every file of the scratch folder, by name.
  std::vector<std::string> Files() const {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(dir_)) names.push_back(entry.path().filename().string());
    // A directory is listed in no fixed order, so the names are sorted before they are compared.
    std::sort(names.begin(), names.end());
    return names;
  }
  fs::path dir_;
};

// The only newline must be the last character, so a second line or a missing line end fails as
// well.
bool IsOneLineStartingWith(const std::string& text, const std::string& start) {
  return text.rfind(start, 0) == 0 && !text.empty() && text.back() == '\n' &&
         std::count(text.begin(), text.end(), '\n') == 1;
}

TEST_F(CommandLine, EveryProgramFollowsTheConventions) {
  for (const vttest::Program& p : vttest::kPrograms) {
    // Adds the program's name to each failure in the loop.
    SCOPED_TRACE(p.name);
    const Outcome help = RunProgram(p.path, {"--help"});
    EXPECT_EQ(help.exitCode, 0);
    const std::string usage = std::string("Usage: ") + p.name;
    EXPECT_EQ(help.out.rfind(usage, 0), 0u) << help.out;
    // A blank or newline must follow the name, or a longer name with the same beginning would
    // pass. The size is tested first to keep the index inside the string.
    EXPECT_TRUE(help.out.size() > usage.size() && (help.out[usage.size()] == ' ' || help.out[usage.size()] == '\n'));
    EXPECT_EQ(help.err, "");
    const Outcome version = RunProgram(p.path, {"--version"});
    EXPECT_EQ(version.exitCode, 0);
    EXPECT_EQ(version.out, std::string(p.name) + " " + vttest::kVersion + "\n");
    EXPECT_EQ(version.err, "");
    EXPECT_EQ(RunProgram(p.path, {"-h"}).out, help.out) << "-h is --help";
    // One wording of a wrong option in every program.
    const std::string name = p.name;
    const Outcome bad = RunProgram(p.path, {"--no-such-option"});
    EXPECT_EQ(bad.exitCode, 2);
    EXPECT_EQ(bad.out, "");
    EXPECT_EQ(bad.err, name + ": unknown option \"--no-such-option\" (see " + name + " --help)\n");
    const Outcome valued = RunProgram(p.path, {"--no-such-option=1"});
    EXPECT_EQ(valued.exitCode, 2);
    // The message names the option without its "=1", so both spellings give the same line.
    EXPECT_EQ(valued.err, name + ": unknown option \"--no-such-option\" (see " + name + " --help)\n");
  }
  EXPECT_EQ(Files(), std::vector<std::string>{}) << "no program wrote a file";
}

// Finds a program by the text of its name. An unknown name throws, which fails the test instead of
// returning a reference to nothing.
const vttest::Program& ProgramNamed(const std::string& name) {
  const auto* p = std::find_if(std::begin(vttest::kPrograms), std::end(vttest::kPrograms),
                               [&](const vttest::Program& q) { return name == q.name; });
  if (p == std::end(vttest::kPrograms)) throw std::runtime_error("no program " + name);
  return *p;
}

// Standard output on a full disk: whatever a program writes there, it says so
// in one line and exits 1, never 0 after a truncated table.
TEST_F(CommandLine, AFailedWriteToStandardOutputIsAFailure) {
  struct Case {
    const char* program;
    std::vector<std::string> args;
  };
  const std::string data = vttest::kSampleData, table = vttest::kPrinterTable;
  // Help and version are tried for every program, followed by the commands that print real work.
  std::vector<Case> cases;
  for (const vttest::Program& p : vttest::kPrograms) {
    cases.push_back({p.name, {"--help"}});
    cases.push_back({p.name, {"--version"}});
  }
  // clang-format off
  for (const Case& work : std::initializer_list<Case>{
         {"veltrand-data",   {"export", data}},
         {"veltrand-data",   {"check", data}},
         {"veltrand-report", {"--data", data}},
         {"veltrand-report", {"--data", data, "--backtest"}},
         {"veltrand-pdt",    {"list", table}},
         {"veltrand-pdt",    {"ports"}},
       })
    cases.push_back(work);
  // clang-format on
  for (const Case& c : cases) {
    // On Linux /dev/full opens normally and refuses every write for lack of space. With buffered
    // output the error may appear only at the final flush, so a program has to check that as well.
    const Outcome run = RunProgram(ProgramNamed(c.program).path, c.args, "/dev/full");
    std::string words = c.program;
    for (const std::string& a : c.args) words += " " + a;
    EXPECT_EQ(run.exitCode, 1) << words;
    EXPECT_EQ(run.err, std::string(c.program) + ": write error: No space left on device\n") << words;
  }
}

// The habits of the command line, the same in every program: "--" ends the
// options, "--option=value" is "--option value", and "-" is standard input
// where a program reads a CSV or a script.
TEST_F(CommandLine, DoubleDashEqualsSignAndDashMeanTheSameEverywhere) {
  const std::string data = ProgramNamed("veltrand-data").path, report = ProgramNamed("veltrand-report").path;
  // The name begins with two dashes, so without the "--" before it the program would take it for
  // an option.
  fs::copy_file(vttest::kSampleData, dir_ / "--odd.DAT");
  const Outcome exported = RunProgram(data, {"export", "--", "--odd.DAT"});
  EXPECT_EQ(exported.exitCode, 0) << exported.err;
  EXPECT_EQ(exported.out, RunProgram(data, {"export", vttest::kSampleData}).out);
  // Keeps two empty outputs from counting as equal.
  EXPECT_GT(exported.out.size(), 1000u);

  const Outcome spaced = RunProgram(report, {"--data", vttest::kSampleData, "--window", "4", "--method", "LS"});
  // The same three options joined with equals signs; the report must come out the same to the
  // byte.
  const Outcome joined =
      RunProgram(report, {"--data=" + std::string(vttest::kSampleData), "--window=4", "--method=LS"});
  EXPECT_EQ(spaced.exitCode, 0) << spaced.err;
  EXPECT_EQ(joined.exitCode, 0) << joined.err;
  EXPECT_EQ(joined.out, spaced.out);

  EXPECT_EQ(RunProgram(data, {"generate", "--seed=7", "A.DAT"}).exitCode, 0);
  EXPECT_EQ(RunProgram(data, {"generate", "--seed", "7", "B.DAT"}).exitCode, 0);
  EXPECT_EQ(ReadText(dir_ / "A.DAT"), ReadText(dir_ / "B.DAT"));
  // Without this, a program that ignored the seed would pass the comparison above.
  EXPECT_NE(ReadText(dir_ / "A.DAT"), ReadText(vttest::kSampleData)) << "seed 7 makes another sample";

  // The CSV on standard input makes the same file as the CSV named.
  std::ofstream(dir_ / "in.csv") << exported.out;
  // The empty braces leave the output argument at its default, so that the input file can be given
  // after it.
  const Outcome piped = RunProgram(data, {"import", "-", "PIPED.DAT"}, {}, dir_ / "in.csv");
  EXPECT_EQ(piped.exitCode, 0) << piped.err;
  EXPECT_EQ(RunProgram(data, {"import", "in.csv", "NAMED.DAT"}).exitCode, 0);
  EXPECT_EQ(ReadText(dir_ / "PIPED.DAT"), ReadText(dir_ / "NAMED.DAT"));
  // Exporting the sample and importing the result must give back the same bytes, so nothing is
  // lost in the CSV.
  EXPECT_EQ(ReadText(dir_ / "PIPED.DAT"), ReadText(vttest::kSampleData));

  // A script on standard input, in a folder named with --dir=.
  fs::create_directory(dir_ / "run");
  fs::copy_file(vttest::kSampleData, dir_ / "run" / "VELTRAND.DAT");
  std::ofstream(dir_ / "keys.sim") << "key F3\nsnap stat.png\n";
  // The dash makes the script come from standard input. The picture named in it lands in the
  // folder given with --dir.
  const Outcome scripted = RunProgram(vttest::kSim, {"--dir=run", "-"}, {}, dir_ / "keys.sim");
  EXPECT_EQ(scripted.exitCode, 0) << scripted.err;
  EXPECT_TRUE(fs::exists(dir_ / "run" / "stat.png"));

  // Neither file is there, yet the answer is the usage error with exit code 2: the option is
  // refused before any file is needed.
  const Outcome flag = RunProgram(data, {"import-prices", "--common=yes", "L.csv", "O.DAT"});
  EXPECT_EQ(flag.exitCode, 2);
  EXPECT_EQ(flag.err, "veltrand-data: --common takes no value (see veltrand-data --help)\n");
}

// One wrong command line and the words that its error must contain.
struct WrongCase {
  const char* program;
  std::vector<std::string> args;
  const char* says;  // part of the one line on standard error
};

TEST_F(CommandLine, AMissingOrWrongArgumentIsOneLineWithExitCodeTwo) {
  // clang-format off
  const WrongCase cases[] = {
    {"veltrand-sim",    {},                         "no script"},
    {"veltrand-sim",    {"--final"},                "--final needs a value"},
    {"veltrand-sim",    {"--dir"},                  "--dir needs a value"},
    {"veltrand-sim",    {"a.txt", "b.txt"},         "unexpected argument \"b.txt\""},
    {"veltrand-data",   {},                         "no command"},
    {"veltrand-data",   {"generate", "--seed"},     "--seed needs a value"},
    {"veltrand-data",   {"frobnicate"},             "unknown command \"frobnicate\""},
    {"veltrand-report", {"--method"},               "--method needs a value"},
    {"veltrand-report", {"--window", "17"},         "--window must be a whole number 1..16"},
    {"veltrand-pdt",    {},                         "no command"},
    {"veltrand-pdt",    {"print", "T.PDT"},         "wrong number of arguments for print"},
    {"veltrand-icon",   {},                         "no output file"},
    {"veltrand-install", {"extra"},                 "unexpected argument \"extra\""},
  };
  // clang-format on
  for (const WrongCase& c : cases) {
    const auto* p = std::find_if(std::begin(vttest::kPrograms), std::end(vttest::kPrograms),
                                 [&](const vttest::Program& q) { return c.program == std::string(q.name); });
    ASSERT_NE(p, std::end(vttest::kPrograms)) << c.program;
    // The cases give no valid command line, so a program that went on to work would not end with
    // 2.
    const Outcome run = RunProgram(p->path, c.args);
    EXPECT_EQ(run.exitCode, 2) << c.program << " " << c.says;
    EXPECT_TRUE(IsOneLineStartingWith(run.err, std::string(c.program) + ": ")) << run.err;
    EXPECT_NE(run.err.find(c.says), std::string::npos) << run.err;
  }
}

TEST_F(CommandLine, TheHarnessRefusesADirectoryAsItsScriptAndRunsInAnotherFolder) {
  fs::create_directory(dir_ / "scripts");
  const Outcome directory = RunProgram(vttest::kSim, {"scripts"});
  // The command line itself is in order, so the unreadable script is a failure with code 1, not a
  // usage error with code 2.
  EXPECT_EQ(directory.exitCode, 1);
  EXPECT_EQ(directory.err, "veltrand-sim: cannot read scripts: is not a regular file\n");

  fs::create_directory(dir_ / "empty");
  std::ofstream(dir_ / "start.txt") << "key ENTER\nsnap first.png\n";
  // The script lies in the scratch folder and not in "empty", so its name is looked up from where
  // the program was started, while the data is looked for in the --dir folder.
  const Outcome elsewhere = RunProgram(vttest::kSim, {"--dir", "empty", "--final", "last.png", "start.txt"});
  EXPECT_EQ(elsewhere.exitCode, 1) << elsewhere.err;  // no VELTRAND.DAT in that folder
  // The message holds the resolved path, so canonical is needed where the temporary folder is
  // reached through a link.
  EXPECT_EQ(elsewhere.err, "veltrand: " + fs::canonical(dir_ / "empty").string() +
                               ": VELTRAND.DAT NOT FOUND IN CURRENT DIRECTORY.\n"
                               "start.txt:2: the program ended (exit code 1) before this command\n");
  EXPECT_FALSE(fs::exists(dir_ / "empty" / "VELTRAND.PRT")) << "nothing written without the data";

  const Outcome missing = RunProgram(vttest::kSim, {"--dir", "no-such-folder", "start.txt"});
  EXPECT_EQ(missing.exitCode, 1);
  // Only the beginning is compared; the wording of the reason is left open.
  EXPECT_EQ(missing.err.rfind("veltrand-sim: cannot run in no-such-folder: ", 0), 0u) << missing.err;
}

TEST_F(CommandLine, TheWindowProgramWithoutADisplaySaysSoInOneLine) {
  if (std::string(vttest::kWindowProgram).empty()) GTEST_SKIP() << "built without the window";
  // RunIn takes the display variables away, so this gives the same result on a desktop as on a
  // machine without a screen.
  const Outcome run = RunProgram(vttest::kWindowProgram, {});
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_TRUE(IsOneLineStartingWith(run.err, "veltrand: no display")) << run.err;
  // The message has to point to the program that works without a window.
  EXPECT_NE(run.err.find("veltrand-sim"), std::string::npos) << run.err;
  EXPECT_EQ(run.out, "");
  EXPECT_EQ(Files(), std::vector<std::string>{});
  // There is no display here either, but the message is about the folder, so the folder is checked
  // first.
  const Outcome nowhere = RunProgram(vttest::kWindowProgram, {"no-such-folder"});
  EXPECT_EQ(nowhere.exitCode, 1);
  EXPECT_EQ(nowhere.err, "veltrand: no-such-folder: no such folder\n");
}

}  // namespace
