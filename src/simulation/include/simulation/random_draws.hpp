// SPDX-License-Identifier: MIT
// The run's random generator and the draws of one trial.
// One 64-bit linear congruential state per process, 1 until seeded; every draw is
// the generator's 31-bit output reduced modulo the magnitude of N (0 when N is 0).
#pragma once

#include <cstdint>

namespace simulation {

// Sets the generator state to `seed` (low word = seed, high word = 0).
void seed_random(std::uint32_t seed);

// Advances the state one step; returns its new high word with bit 31 cleared.
std::int32_t next_random();

// One draw below the magnitude of n, from one step; 0 without a step when n is 0.
std::int32_t random_below(std::int32_t n);

// Writes random_below(N) into draws[0..K-1] in index order; nothing when K <= 0.
// Steps the generator exactly K times when N != 0, never when N == 0.
void fill_draws(std::int32_t N, std::int32_t K, std::int32_t* draws);

}  // namespace simulation
