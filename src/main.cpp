// The program's entry: wires the run to the standard streams and the system clock.
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <csignal>

#include "run.hpp"

namespace {

std::size_t read_input(char* buffer, std::size_t capacity) {
  for (;;) {
    const ssize_t got = ::read(STDIN_FILENO, buffer, capacity);
    if (got >= 0) return static_cast<std::size_t>(got);
    if (errno != EINTR) return 0;  // an input that cannot be read has ended
  }
}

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

std::int64_t seconds_since_1970() {
  const auto now = std::chrono::system_clock::now().time_since_epoch();
  return std::chrono::duration_cast<std::chrono::seconds>(now).count();
}

}  // namespace

int main() {
  // A closed output is a failed write, handled like any other, not a reason to die.
  std::signal(SIGPIPE, SIG_IGN);
  const frequenza::ConsoleStreams console{
      read_input,
      [](const char* data, std::size_t size) { return write_all(STDOUT_FILENO, data, size); },
      is_character_device(STDOUT_FILENO),
      [](const char* data, std::size_t size) { return write_all(STDERR_FILENO, data, size); },
  };
  return frequenza::run(console, seconds_since_1970);
}
