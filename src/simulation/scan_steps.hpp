// SPDX-License-Identifier: MIT
// The longest run's test as the scan's steps run it, on any buffer: a run counts once a
// different value closes it, and the sentinel closes the last one. Internal to the simulation
// library; the scan and the loop of short trials take it.
#pragma once

#include <cstdint>

#include "compiler.hpp"
#include "conditional_move.hpp"

namespace simulation::scan {

// Trials shorter than this take the scan's steps themselves: below it the pairs' three tests
// and their checks cost more than the steps do.
inline constexpr std::int32_t by_pairs_from = 6;

// True when the longest closed run of draws[0..K-1] is Z, reading draws[0..K]; K >= 0. Without a
// branch on the draws, whose runs' ends a processor cannot guess.
SIMULATION_ALWAYS_INLINE bool longest_run_by_steps_is(std::int32_t Z, std::int32_t K,
                                                      const std::int32_t* draws) {
  std::int32_t longest = 1;
  std::int32_t run_start = 0;
  for (std::int32_t i = 0; i < K; ++i) {
    const bool closes = draws[i + 1] != draws[i];
    const std::int32_t length = i + 1 - run_start;
    // The two conditions as bits, combined bitwise: && would be a branch.
    const bool longer =
        (static_cast<unsigned>(closes) & static_cast<unsigned>(length > longest)) != 0U;
    move_if(longer, longest, length);
    move_if(closes, run_start, i + 1);
  }
  return Z == longest;
}

}  // namespace simulation::scan
