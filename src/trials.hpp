// SPDX-License-Identifier: MIT
// The trial loop: trial_count trials of fill, sort and longest-run test on one buffer.
// draws holds K+1 elements, 0 <= K, with sentinel_for(N) in element K; returns hit_count.
#pragma once

#include <cstdint>

namespace frequenza {

// The value of the sentinel slot: N+1 in wrapping arithmetic, or 1 for N = -1, whose draws
// are all 0 like those of N = 1 and so need a sentinel that differs from 0 too.
std::int32_t sentinel_for(std::int32_t N);

std::int32_t count_hits(std::int32_t trial_count, std::int32_t N, std::int32_t K, std::int32_t Z,
                        std::int32_t* draws);

}  // namespace frequenza
