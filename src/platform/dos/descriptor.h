// An open file descriptor that closes itself when it goes out of scope.
#pragma once

#include <unistd.h>

namespace dos {

struct Descriptor {
  int fd = -1;  // open descriptor, or -1
  explicit Descriptor(int descriptor) : fd(descriptor) {}
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  ~Descriptor() {
    if (fd >= 0) ::close(fd);
  }
};

}  // namespace dos
