// The silent and the trickling server of absent_servers.h.
#include "tests/support/absent_servers.h"

#include <gtest/gtest.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstdio>
#include <vector>

namespace support {

namespace {

// A listening local socket at `path`; -1 (and a failure of the test) when none.
int Listen(const std::string& path) {
  const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  // snprintf ends the name with a NUL inside the fixed array, whatever the length of the path.
  std::snprintf(address.sun_path, sizeof address.sun_path, "%s", path.c_str());
  if (::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 || ::listen(fd, 8) != 0) {
    ADD_FAILURE() << "cannot listen on " << path;
  }
  return fd;
}

bool Say(int fd, const std::string& text) {
  // MSG_NOSIGNAL turns writing to a client that has gone into an error return; otherwise SIGPIPE
  // would end the whole test process. A partly sent text counts as failure too.
  return ::send(fd, text.data(), text.size(), MSG_NOSIGNAL) == static_cast<ssize_t>(text.size());
}

}  // namespace

SilentSocket::SilentSocket(const std::string& path) : fd_(Listen(path)) {}
SilentSocket::~SilentSocket() { ::close(fd_); }

// The thread starts in the last member's initialiser, so fd_, every_ and stop_ are ready when
// Serve reads them; keep thread_ declared last.
TricklingServer::TricklingServer(const std::string& path, std::chrono::milliseconds every)
    : fd_(Listen(path)), every_(every), thread_([this] { Serve(); }) {}

TricklingServer::~TricklingServer() {
  // Serve sees the flag after at most about one wait, and the socket is closed only once the
  // thread no longer uses it.
  stop_ = true;
  thread_.join();
  ::close(fd_);
}

void TricklingServer::Serve() {
  std::vector<int> clients;
  while (!stop_) {
    pollfd listening{fd_, POLLIN, 0};
    // The poll's timeout is also the pace of the header lines.
    if (::poll(&listening, 1, static_cast<int>(every_.count())) > 0) {
      const int client = ::accept4(fd_, nullptr, nullptr, SOCK_CLOEXEC);
      if (client >= 0 && Say(client, "HTTP/1.1 200 OK\r\n")) clients.push_back(client);
    }
    for (auto it = clients.begin(); it != clients.end();) {
      char request[4096];
      // Takes whatever has arrived without blocking; the requests' content does not matter.
      while (::recv(*it, request, sizeof request, MSG_DONTWAIT) > 0) {
      }
      if (Say(*it, "X-Trickle: more\r\n")) {
        ++it;
      } else {
        ::close(*it);
        it = clients.erase(it);
      }
    }
  }
  for (int client : clients) ::close(client);
}

}  // namespace support
