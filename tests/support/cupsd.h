// A private CUPS server for tests: Debian's cupsd in the foreground in a fresh
// folder of its own, reached only through a local socket in that folder, with
// queues whose device is a file there and whose filter passes every document
// through unchanged. Leaves out TCP ports, browsing, the web pages and passwords.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <string>
#include <vector>

namespace support {

class TestCupsServer {
 public:
  // Starts cupsd and waits until it answers on its socket.
  TestCupsServer();
  // Stops exactly the cupsd it started and removes its folder.
  ~TestCupsServer();
  TestCupsServer(const TestCupsServer&) = delete;
  TestCupsServer& operator=(const TestCupsServer&) = delete;

  bool Started() const { return pid_ > 0; }
  // Why the server could not start, or why the last step failed (with the tail of
  // cupsd's error log or the program's own words).
  const std::string& WhyNot() const { return why_; }
  // The local socket clients reach the server through (CUPS_SERVER, lpadmin -h).
  std::string Socket() const { return folder_ + "/cups.sock"; }

  // Adds an enabled queue `name` that writes each job to DeviceFile(name), and
  // makes it the server's default destination when asked.
  bool AddQueue(const std::string& name, bool makeDefault = false);
  // The file the queue's device writes; each job replaces it.
  std::string DeviceFile(const std::string& name) const { return folder_ + "/" + name + ".out"; }
  // Makes the queue refuse new jobs (cupsreject).
  bool Reject(const std::string& name);
  // Stops the queue (cupsdisable).
  bool Disable(const std::string& name);
  // Waits until the server holds no pending or processing job; false after `timeout`.
  bool WaitForJobsDone(std::chrono::milliseconds timeout = std::chrono::seconds(20));
  // The titles of the completed jobs, oldest first.
  std::vector<std::string> CompletedJobTitles();

 private:
  bool Start();
  bool WaitUntilAnswering();
  bool Admin(const char* program, const std::vector<std::string>& args);
  std::string ErrorLogTail() const;

  std::string folder_;  // the server's own folder, readable by user lp
  std::string why_;     // the reason of the last failure
  pid_t pid_ = -1;      // the cupsd started, -1 when none runs
};

}  // namespace support
