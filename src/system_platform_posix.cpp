// SPDX-License-Identifier: MIT
// The POSIX side of the console: plain reads and writes on descriptors 0, 1 and 2.
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>

#include "system_platform.hpp"

namespace frequenza {
namespace {

bool write_all(int fd, const char* data, std::size_t size) {
  while (size > 0) {
    const ssize_t put = ::write(fd, data, size);
    if (put < 0 && errno == EINTR) continue;
    if (put <= 0) return false;
    data += put;
    size -= static_cast<std::size_t>(put);
  }
  return true;
}

bool is_character_device(int fd) {
  struct stat info {};
  return ::fstat(fd, &info) == 0 && S_ISCHR(info.st_mode);
}

}  // namespace

SystemPlatform::SystemPlatform() : output_is_terminal_(is_character_device(STDOUT_FILENO)) {
  // A closed output is a failed write, handled like any other, not a reason to die.
  std::signal(SIGPIPE, SIG_IGN);
}

std::size_t SystemPlatform::read_input(char* buffer, std::size_t capacity) {
  for (;;) {
    const ssize_t got = ::read(STDIN_FILENO, buffer, capacity);
    if (got >= 0) return static_cast<std::size_t>(got);
    if (errno != EINTR) return 0;  // an input that cannot be read has ended
  }
}

bool SystemPlatform::write_output(const char* data, std::size_t size) {
  return write_all(STDOUT_FILENO, data, size);
}

bool SystemPlatform::write_error(const char* data, std::size_t size) {
  return write_all(STDERR_FILENO, data, size);
}

}  // namespace frequenza
