// SPDX-License-Identifier: MIT
// The trial loop: trial_count trials of fill_draws, sort_draws and max_run_equals on one buffer.
// draws holds K+1 elements, K >= 0, its sentinel slot in element K; returns the hit count.
#pragma once

#include <cstdint>

namespace simulation {

// Each trial fills draws[0..K-1] with draws below N, sorts them and adds one when their longest
// run is Z: the same draws, writes, reads and hits as the three calls in turn.
std::int32_t count_hits(std::int32_t trial_count, std::int32_t N, std::int32_t K, std::int32_t Z,
                        std::int32_t* draws);

}  // namespace simulation
