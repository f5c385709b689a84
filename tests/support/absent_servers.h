// Servers that are there and never answer, for the clients that must not wait on
// them for ever: a socket that takes connections and reads nothing, and one that
// answers every request with "HTTP/1.1 200 OK" and then a header line now and then,
// for ever.
#pragma once

#include <atomic>
#include <chrono>
#include <string>
#include <thread>

namespace support {

// A local socket at `path` that takes connections into its queue and never reads them.
class SilentSocket {
 public:
  explicit SilentSocket(const std::string& path);
  ~SilentSocket();
  SilentSocket(const SilentSocket&) = delete;
  SilentSocket& operator=(const SilentSocket&) = delete;

 private:
  int fd_ = -1;
};

// A local socket server at `path` that answers every connection with "HTTP/1.1 200
// OK" and then one header line each `every`: each wait of a client sees data in
// time, so only a deadline for the whole request ends it.
class TricklingServer {
 public:
  TricklingServer(const std::string& path, std::chrono::milliseconds every);
  ~TricklingServer();
  TricklingServer(const TricklingServer&) = delete;
  TricklingServer& operator=(const TricklingServer&) = delete;

 private:
  void Serve();

  int fd_ = -1;
  std::chrono::milliseconds every_;
  std::atomic<bool> stop_{false};
  std::thread thread_;
};

}  // namespace support
