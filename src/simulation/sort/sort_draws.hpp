// SPDX-License-Identifier: MIT
// The sort and one level of it by a given way, for the tests, which hold each way to the steps.
// Internal to the simulation library.
#pragma once

#include <cstdint>

#include "../cpu_ways.hpp"

namespace simulation {

// sort_draws by the given way, which must be available.
void sort_draws_by(Way way, std::int32_t lo, std::int32_t hi, std::int32_t* draws);

// One level of the sort by the given way, which must be available: the two-phase partition of
// draws[lo..hi] around the value at the middle index, hi - lo >= 1 and lo >= 0. Returns the
// pivot's final index k: draws[lo..k-1] <= draws[k] <= draws[k+1..hi].
std::int32_t partition_draws_by(Way way, std::int32_t lo, std::int32_t hi, std::int32_t* draws);

}  // namespace simulation
