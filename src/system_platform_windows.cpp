// SPDX-License-Identifier: MIT
// The Windows side of the console: the C runtime's descriptors 0, 1 and 2 in text mode, so that
// each "\n" written reaches the console as "\r\n", and a read turns "\r\n" into "\n" and stops
// at Ctrl+Z. Windows has no SIGPIPE: a write to a closed pipe simply fails.
#include <fcntl.h>
#include <io.h>
#include <windows.h>

#include <algorithm>
#include <cerrno>
#include <climits>

#include "system_platform.hpp"

namespace frequenza {
namespace {

constexpr int input_fd = 0;
constexpr int output_fd = 1;
constexpr int error_fd = 2;
// The largest count one call of the runtime's _read or _write takes.
constexpr std::size_t largest_transfer = INT_MAX;

bool write_all(int fd, const char* data, std::size_t size) {
  while (size > 0) {
    const auto chunk = static_cast<unsigned int>(std::min(size, largest_transfer));
    const int put = ::_write(fd, data, chunk);
    if (put <= 0) return false;
    // The count is of the bytes taken from data, the carriage returns added not included.
    if (static_cast<std::size_t>(put) >= size) return true;
    data += put;
    size -= static_cast<std::size_t>(put);
  }
  return true;
}

bool is_character_device(DWORD which) {
  return ::GetFileType(::GetStdHandle(which)) == FILE_TYPE_CHAR;
}

}  // namespace

SystemPlatform::SystemPlatform() : output_is_terminal_(is_character_device(STD_OUTPUT_HANDLE)) {
  for (const int fd : {input_fd, output_fd, error_fd}) ::_setmode(fd, _O_TEXT);
}

std::size_t SystemPlatform::read_input(char* buffer, std::size_t capacity) {
  for (;;) {
    const auto chunk = static_cast<unsigned int>(std::min(capacity, largest_transfer));
    const int got = ::_read(input_fd, buffer, chunk);
    if (got >= 0) return static_cast<std::size_t>(got);
    if (errno != EINTR) return 0;  // an input that cannot be read has ended
  }
}

bool SystemPlatform::write_output(const char* data, std::size_t size) {
  return write_all(output_fd, data, size);
}

bool SystemPlatform::write_error(const char* data, std::size_t size) {
  return write_all(error_fd, data, size);
}

}  // namespace frequenza
