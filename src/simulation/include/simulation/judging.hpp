// SPDX-License-Identifier: MIT
// Judging one trial: sort its draws in place, then test their longest run of equal values.
// Ranges are inclusive positions lo..hi; one of hi - lo <= 0 is left untouched and unread.
#pragma once

#include <cstdint>

namespace simulation {

// Sorts draws[lo..hi] ascending in place by the two-phase partition sort; reads and writes
// nothing outside lo..hi. Precondition when hi > lo: lo >= 0 and hi lies inside the buffer.
void sort_draws(std::int32_t lo, std::int32_t hi, std::int32_t* draws);

// True when the longest run of equal adjacent values in draws[0..K-1] is exactly Z.
// Reads draws[0..K] (K being the sentinel slot, which must differ from draws[K-1]);
// reads nothing when K <= 0, where the longest run counts as 1.
bool max_run_equals(std::int32_t Z, std::int32_t K, const std::int32_t* draws);

}  // namespace simulation
