// A private CUPS server for tests: its configuration, starting and stopping
// cupsd, the admin programs it runs, and its jobs read through libcups.
#include "tests/support/cupsd.h"

#include <cups/cups.h>
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

namespace support {
namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// The programs, as the build found them ("" when missing).
constexpr const char* kCupsd = VELTRAND_CUPSD;
constexpr const char* kLpadmin = VELTRAND_LPADMIN;
constexpr const char* kCupsReject = VELTRAND_CUPSREJECT;
constexpr const char* kCupsDisable = VELTRAND_CUPSDISABLE;
constexpr const char* kGzipToAny = VELTRAND_GZIPTOANY;

constexpr auto kStartTimeout = std::chrono::seconds(15);  // until cupsd answers
constexpr auto kStopTimeout = std::chrono::seconds(5);    // after SIGTERM, before SIGKILL
constexpr auto kPoll = std::chrono::milliseconds(20);     // between two looks
constexpr size_t kLogTail = 1500;                         // characters of a log in a reason

// Every file and folder of the server lies in its own folder; no TCP port.
std::string FilesConf(const std::string& dir) {
  // FileDevice lets queues print to file: devices, which AddQueue relies on. The spool, cache,
  // state and tmp folders named here are made by Start before cupsd runs.
  return "ServerRoot " + dir + "\nRequestRoot " + dir + "/spool\nCacheDir " + dir + "/cache\nStateDir " + dir +
         "/state\nTempDir " + dir + "/tmp\nAccessLog " + dir + "/access_log\nErrorLog " + dir + "/error_log\nPageLog " +
         dir + "/page_log\nPrintcap " + dir + "/printcap\nFileDevice Yes\nSystemGroup root\n";
}

std::string ServerConf(const std::string& dir) {
  // Listening on a path gives a local socket. With no authentication and a policy that allows
  // every operation, the admin programs can change queues without asking for a password.
  return "Listen " + dir +
         "/cups.sock\nBrowsing No\nWebInterface No\nDefaultAuthType None\nLogLevel info\n"
         "<Location />\n  Order allow,deny\n  Allow all\n</Location>\n"
         "<Policy default>\n  <Limit All>\n    Order allow,deny\n    Allow all\n  </Limit>\n</Policy>\n";
}

// A printer description whose filters hand PDF and raw jobs to the device unchanged.
// Without one a file: queue starts no filter for a single document and writes nothing.
constexpr const char* kCapturePpd = R"PPD(*PPD-Adobe: "4.3"
*FormatVersion: "4.3"
*FileVersion: "1.0"
*LanguageVersion: English
*LanguageEncoding: ISOLatin1
*PCFileName: "CAPTURE.PPD"
*Manufacturer: "Test"
*Product: "(Capture)"
*ModelName: "Capture"
*ShortNickName: "Capture"
*NickName: "Capture"
*PSVersion: "(3010.000) 0"
*LanguageLevel: "3"
*ColorDevice: False
*DefaultColorSpace: Gray
*FileSystem: False
*Throughput: "1"
*cupsFilter: "application/pdf 0 gziptoany"
*cupsFilter: "application/vnd.cups-raw 0 gziptoany"
*OpenUI *PageSize/Page Size: PickOne
*OrderDependency: 10 AnySetup *PageSize
*DefaultPageSize: Letter
*PageSize Letter/Letter: "<</PageSize[612 792]>>setpagedevice"
*CloseUI: *PageSize
*DefaultImageableArea: Letter
*ImageableArea Letter/Letter: "0 0 612 792"
*DefaultPaperDimension: Letter
*PaperDimension Letter/Letter: "612 792"
)PPD";

// The temporary stream closes at the end of the statement, so the file is complete before cupsd is
// started to read it.
void WriteText(const std::string& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }

// A file that cannot be opened reads as empty text, so a log cupsd has not made yet does no harm
// in a failure reason.
std::string ReadText(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

std::string Tail(const std::string& text) {
  return text.size() <= kLogTail ? text : text.substr(text.size() - kLogTail);
}

// Starts `program` with `args`, standard input empty and both outputs into `output`.
pid_t Spawn(const char* program, const std::vector<std::string>& args, const std::string& output) {
  posix_spawn_file_actions_t files;
  posix_spawn_file_actions_init(&files);
  posix_spawn_file_actions_addopen(&files, 0, "/dev/null", O_RDONLY, 0);
  // The actions run in this order: output 1 must be the file before 2 is copied from it, or errors
  // would go to the test's own output. O_TRUNC drops what an earlier run left.
  posix_spawn_file_actions_addopen(&files, 1, output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  posix_spawn_file_actions_adddup2(&files, 1, 2);
  std::vector<std::string> words{program};
  words.insert(words.end(), args.begin(), args.end());
  std::vector<char*> argv;
  // The pointers lead into the strings of `words`, which is filled before this loop and must
  // neither change nor go away until the spawn is done.
  for (std::string& w : words) argv.push_back(w.data());
  argv.push_back(nullptr);
  pid_t pid = -1;
  // posix_spawn returns an error number and may leave pid undefined on failure, so -1 is set by
  // hand. It does not search PATH; `program` has to be a path.
  if (posix_spawn(&pid, program, &files, nullptr, argv.data(), environ) != 0) pid = -1;
  posix_spawn_file_actions_destroy(&files);
  return pid;
}

// True when something accepts connections on the local socket `path`.
bool Answers(const std::string& path) {
  const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (fd < 0) return false;
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  // sun_path is a small fixed array and a longer path would be cut, so the server's folder needs a
  // short name.
  std::snprintf(address.sun_path, sizeof address.sun_path, "%s", path.c_str());
  // The socket file alone is not enough: connect succeeds only once a process listens on it.
  const bool answered = ::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
  ::close(fd);
  return answered;
}

// A connection to the server at local socket `path`; null when none.
http_t* Connect(const std::string& path) {
  // A host that begins with a slash is taken as a local socket, so port 631 plays no part. The
  // attempt gives up after 5000 ms.
  return httpConnect2(path.c_str(), 631, nullptr, AF_UNSPEC, HTTP_ENCRYPTION_NEVER, 1, 5000, nullptr);
}

}  // namespace

TestCupsServer::TestCupsServer() {
  // A failed start does not throw; the reason stays in why_. pid_ is still positive here only if
  // cupsd runs without answering. The folder is left for the destructor, which still runs.
  if (!Start() && pid_ > 0) {
    ::kill(pid_, SIGKILL);
    ::waitpid(pid_, nullptr, 0);
    pid_ = -1;
  }
}

TestCupsServer::~TestCupsServer() {
  if (pid_ > 0) {
    ::kill(pid_, SIGTERM);
    const auto deadline = Clock::now() + kStopTimeout;
    // WNOHANG returns 0 while cupsd is still running. Once it has ended, the same call reaps it,
    // so no zombie stays behind.
    while (::waitpid(pid_, nullptr, WNOHANG) == 0) {
      if (Clock::now() > deadline) {
        ::kill(pid_, SIGKILL);
        ::waitpid(pid_, nullptr, 0);
        break;
      }
      std::this_thread::sleep_for(kPoll);
    }
  }
  // The folder goes only after the server has ended, since cupsd would still be writing there. The
  // error code form keeps a failed removal from throwing out of the destructor.
  std::error_code ignored;
  if (!folder_.empty()) fs::remove_all(folder_, ignored);
}

bool TestCupsServer::Start() {
  for (const char* program : {kCupsd, kLpadmin, kCupsReject, kCupsDisable, kGzipToAny}) {
    // The empty path of a program the build did not find is caught first, so the reason can say
    // so.
    if (*program == '\0' || ::access(program, X_OK) != 0) {
      why_ = std::string("a CUPS program is missing (") + (*program ? program : "not found at build time") +
             "): install cups-daemon, cups-client and cups-core-drivers";
      return false;
    }
  }
  // In /tmp, whatever TMPDIR says: the filters run as user lp and must reach it.
  std::string pattern = "/tmp/veltrand-cupsd-XXXXXX";
  // mkdtemp writes the final name into `pattern` and makes the folder for its owner alone; 0755
  // then lets other users in.
  if (::mkdtemp(pattern.data()) == nullptr || ::chmod(pattern.c_str(), 0755) != 0) {
    why_ = "cannot make the server's folder in /tmp";
    return false;
  }
  folder_ = pattern;
  for (const char* sub : {"spool", "cache", "state", "tmp"}) fs::create_directory(folder_ + "/" + sub);
  WriteText(folder_ + "/cups-files.conf", FilesConf(folder_));
  WriteText(folder_ + "/cupsd.conf", ServerConf(folder_));
  WriteText(folder_ + "/capture.ppd", kCapturePpd);
  // -f keeps cupsd in the foreground, so pid_ is the server itself and not a parent that exits at
  // once. Signals and waitpid depend on that.
  pid_ =
      Spawn(kCupsd, {"-f", "-c", folder_ + "/cupsd.conf", "-s", folder_ + "/cups-files.conf"}, folder_ + "/cupsd.out");
  if (pid_ <= 0) {
    why_ = std::string("cannot run ") + kCupsd;
    return false;
  }
  return WaitUntilAnswering();
}

bool TestCupsServer::WaitUntilAnswering() {
  const auto deadline = Clock::now() + kStartTimeout;
  while (!Answers(Socket())) {
    int status = 0;
    // Looking for an early exit saves waiting out the full 15 seconds. The call has reaped the
    // process, so pid_ is cleared; otherwise the destructor would signal a number that may belong
    // to another process.
    if (::waitpid(pid_, &status, WNOHANG) == pid_) {
      pid_ = -1;
      // This is the raw wait status: an exit code of 1 reads as 256.
      why_ = "cupsd exited at start (status " + std::to_string(status) + "): " + ErrorLogTail();
      return false;
    }
    if (Clock::now() > deadline) {
      why_ = "cupsd did not answer on " + Socket() + ": " + ErrorLogTail();
      return false;
    }
    std::this_thread::sleep_for(kPoll);
  }
  return true;
}

std::string TestCupsServer::ErrorLogTail() const {
  // Both are needed: trouble met before the error log is open, such as a bad configuration, shows
  // up only in cupsd's own output.
  return Tail(ReadText(folder_ + "/error_log")) + Tail(ReadText(folder_ + "/cupsd.out"));
}

bool TestCupsServer::Admin(const char* program, const std::vector<std::string>& args) {
  // -h sends the program to this private server instead of the machine's own.
  std::vector<std::string> all{"-h", Socket()};
  all.insert(all.end(), args.begin(), args.end());
  const std::string output = folder_ + "/admin.out";
  const pid_t pid = Spawn(program, all, output);
  // Stays -1 in the reason when the program could not be started. A program ended by a signal also
  // counts as failed.
  int status = -1;
  if (pid > 0) ::waitpid(pid, &status, 0);
  if (pid > 0 && WIFEXITED(status) && WEXITSTATUS(status) == 0) return true;
  why_ = std::string(program) + " failed (status " + std::to_string(status) + "): " + Tail(ReadText(output));
  return false;
}

bool TestCupsServer::AddQueue(const std::string& name, bool makeDefault) {
  // After -p, -E enables the queue and makes it accept jobs; placed before -p it would ask for
  // encryption instead.
  if (!Admin(kLpadmin, {"-p", name, "-E", "-v", "file://" + DeviceFile(name), "-P", folder_ + "/capture.ppd"})) {
    return false;
  }
  return !makeDefault || Admin(kLpadmin, {"-d", name});
}

// A rejecting queue turns new jobs away.
bool TestCupsServer::Reject(const std::string& name) { return Admin(kCupsReject, {name}); }

// A disabled queue still takes jobs but holds them, so WaitForJobsDone would time out on them.
bool TestCupsServer::Disable(const std::string& name) { return Admin(kCupsDisable, {name}); }

bool TestCupsServer::WaitForJobsDone(std::chrono::milliseconds timeout) {
  http_t* http = Connect(Socket());
  if (!http) {
    why_ = "cannot reach cupsd on " + Socket();
    return false;
  }
  const auto deadline = Clock::now() + timeout;
  bool done = false;
  while (!done && Clock::now() <= deadline) {
    cups_job_t* jobs = nullptr;
    // Null and 0 ask for the jobs of all queues and all users. A failed request gives -1, which
    // does not count as done, so it is tried again until the deadline.
    const int active = cupsGetJobs2(http, &jobs, nullptr, 0, CUPS_WHICHJOBS_ACTIVE);
    cupsFreeJobs(active, jobs);
    done = active == 0;
    if (!done) std::this_thread::sleep_for(kPoll);
  }
  httpClose(http);
  if (!done) why_ = "jobs still pending or processing: " + ErrorLogTail();
  return done;
}

std::vector<std::string> TestCupsServer::CompletedJobTitles() {
  std::vector<std::string> titles;
  http_t* http = Connect(Socket());
  if (!http) return titles;
  cups_job_t* jobs = nullptr;
  // To CUPS, completed also covers cancelled and aborted jobs, so a title here does not prove the
  // job printed.
  const int count = cupsGetJobs2(http, &jobs, nullptr, 0, CUPS_WHICHJOBS_COMPLETED);
  std::vector<std::pair<int, std::string>> byId;
  // Titles are copied because cupsFreeJobs releases the originals; a job without one gives an
  // empty string.
  for (int i = 0; i < count; ++i) byId.emplace_back(jobs[i].id, jobs[i].title ? jobs[i].title : "");
  cupsFreeJobs(count, jobs);
  httpClose(http);
  // Pairs sort by job number first, which puts the titles in the order the jobs were created.
  std::sort(byId.begin(), byId.end());
  for (auto& [id, title] : byId) titles.push_back(title);
  return titles;
}

}  // namespace support
