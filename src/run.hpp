// One whole run of the program on the given console and clock: the dialogue, the trials and
// the report. Returns the exit status: 0 after a completed run, 1 when a number cannot be
// read or K is out of range, 3 when the draws buffer cannot be obtained.
#pragma once

#include <cstdint>
#include <functional>

#include "console.hpp"

namespace frequenza {

struct ConsoleStreams {
  ReadBytes input;
  WriteBytes output;
  bool output_is_terminal = false;
  WriteBytes error;
};

// The current time in whole seconds since 1970-01-01 00:00:00 UTC.
using Clock = std::function<std::int64_t()>;

int run(const ConsoleStreams& console, const Clock& clock);

}  // namespace frequenza
