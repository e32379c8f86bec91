// SPDX-License-Identifier: MIT
// Internal to the simulation library, not installed or published: the tests use it to compare
// each partition with the written steps.
// One level of the sort: the two-phase partition of draws[lo..hi] around the value at the
// middle position. Precondition: hi - lo >= 1, lo >= 0. Returns the pivot's final position k:
// draws[lo..k-1] <= draws[k] <= draws[k+1..hi].
#pragma once

#include <cstdint>

namespace simulation {

std::int32_t partition_draws(std::int32_t lo, std::int32_t hi, std::int32_t* draws);

}  // namespace simulation
