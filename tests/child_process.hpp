// SPDX-License-Identifier: MIT
// Runs the built program as a child process over three pipes: the input is written and closed,
// then everything the child writes is collected. POSIX and Windows each have their own side.
#pragma once

#include <cstddef>
#include <string>

#ifndef _WIN32
#include <sys/types.h>
#endif

namespace child {

struct Finished {
  int status = -1;  // the exit status, or -1 when a signal ended the program
  std::string out;
  std::string err;
};

struct Options {
  bool close_output = false;      // standard output is a pipe that nobody reads
  std::size_t address_space = 0;  // a memory limit for the child, when not 0 (POSIX only)
};

// True where run_program can set Options::address_space.
bool can_limit_memory();

Finished run_program(const std::string& input, Options options = {});

#ifndef _WIN32
// Where a started program's standard streams go: three descriptors, or one terminal by name.
struct Streams {
  int in = -1;
  int out = -1;
  int err = -1;
  const char* terminal = nullptr;  // when set, the program's controlling terminal and streams
};

// Starts the program, by the emulator when there is one, limited to `address_space` bytes when
// that is not 0 (where can_limit_memory()). Returns its process id, or -1 (POSIX only).
pid_t start_program(const Streams& streams, std::size_t address_space = 0);
#endif

// True when this test program, and so the program under test, runs under AddressSanitizer.
inline bool built_with_sanitizers() {
#if defined(__SANITIZE_ADDRESS__)
  return true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
  return true;
#endif
#endif
  return false;
}

// `text` with each "\n" as the platform's text streams write it.
std::string native_lines(const std::string& text);

}  // namespace child
