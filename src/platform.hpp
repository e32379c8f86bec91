// SPDX-License-Identifier: MIT
// What a run needs from the system it runs on: its console's byte streams and the clock.
// The program's own side is SystemPlatform; tests drive a run from memory with their own.
#pragma once

#include <cstddef>
#include <cstdint>

namespace frequenza {

class Platform {
 public:
  virtual ~Platform() = default;

  // Fills up to `capacity` bytes of `buffer` from standard input; returns how many, 0 at the
  // end of input.
  virtual std::size_t read_input(char* buffer, std::size_t capacity) = 0;
  // Writes all `size` bytes to standard output; false when the write failed.
  virtual bool write_output(const char* data, std::size_t size) = 0;
  // Writes all `size` bytes to standard error; false when the write failed.
  virtual bool write_error(const char* data, std::size_t size) = 0;
  // True when standard output is a terminal (a character device).
  virtual bool output_is_terminal() = 0;
  // The current time in whole seconds since 1970-01-01 00:00:00 UTC.
  virtual std::int64_t seconds_since_1970() = 0;
};

}  // namespace frequenza
