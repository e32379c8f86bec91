// SPDX-License-Identifier: MIT
// The value the driver puts in the sentinel slot, element K of the draws buffer, before the
// trials: one that differs from every draw below N, so that it closes the last run.
#pragma once

#include <cstdint>

namespace frequenza {

// N+1 in wrapping arithmetic, or 1 for N = -1, whose draws are all 0 like those of N = 1 and so
// need a sentinel that differs from 0 too.
std::int32_t sentinel_for(std::int32_t N);

}  // namespace frequenza
