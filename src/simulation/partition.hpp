// SPDX-License-Identifier: MIT
// Internal to the simulation library, not installed or published: the tests use it to compare
// each partition, and each way of the sort, with the written steps.
// One level of the sort: the two-phase partition of draws[lo..hi] around the value at the
// middle position. Precondition: hi - lo >= 1, lo >= 0. Returns the pivot's final position k:
// draws[lo..k-1] <= draws[k] <= draws[k+1..hi].
#pragma once

#include <cstdint>

namespace simulation {

std::int32_t partition_draws(std::int32_t lo, std::int32_t hi, std::int32_t* draws);

// The ways sort_draws can take: one code built for three kinds of processor, which write the
// same positions with the same values.
enum class SortWay {
  baseline,   // every target
  newer_x86,  // x86-64 with AVX2, BMI1, BMI2, POPCNT and FMA
  avx512,     // x86-64 with those and AVX-512 F, BW, DQ and VL
};

// True when this machine, and this build, can take the way.
bool sort_way_available(SortWay way);

// sort_draws by the given way, which must be available.
void sort_draws_by(SortWay way, std::int32_t lo, std::int32_t hi, std::int32_t* draws);

}  // namespace simulation
