// SPDX-License-Identifier: MIT
// One whole run of the program on the given platform: the dialogue, the trials and the report.
// Returns the exit status: 0 after a completed run, 1 when a number cannot be read or K is out
// of range, 3 when the draws buffer cannot be obtained. Nothing is allocated but that buffer.
#pragma once

#include <cstdint>

#include "platform.hpp"

namespace frequenza {

// Exit statuses.
constexpr int completed = 0;
constexpr int refused = 1;  // a number could not be read, or K is out of range
constexpr int no_memory = 3;

// The largest K whose buffer of K+1 elements, 4 * (K+1) bytes, fits a 32-bit byte count.
constexpr std::int32_t largest_K = 1'073'741'822;

int run(Platform& platform);

// The four numbers of the dialogue, as a run would read them from the same input: what a
// harness needs to know before it lets a run go on to its trials. `status` is `completed`
// when all four were read and K is in range, `refused` otherwise.
struct Answers {
  int status = completed;
  std::int32_t trial_count = 0;
  std::int32_t N = 0;
  std::int32_t K = 0;
  std::int32_t Z = 0;
};
Answers read_answers(Platform& platform);

}  // namespace frequenza
