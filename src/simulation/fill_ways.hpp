// SPDX-License-Identifier: MIT
// The fill by each way: every way gives the same draws and leaves the same generator state.
// Internal to the simulation library; the tests take each way that the machine has.
#pragma once

#include <cstdint>

#include "cpu_ways.hpp"

namespace simulation {

// The generator's one state, for the loop of short trials, which draws from it as fill_draws
// does.
std::uint64_t& generator_state();

// fill_draws by the given way, which must be available.
void fill_draws_by(Way way, std::int32_t N, std::int32_t K, std::int32_t* draws);

// The draws of the next K steps from `state` into draws[0..K-1], reduced modulo n, eight lanes
// to an AVX-512 vector and four vectors side by side, for the AVX-512 way only; returns the state
// after them. K >= 1, n >= 1.
std::uint64_t fill_by_vectors(std::uint64_t state, std::int32_t K, std::int32_t* draws,
                              std::uint32_t n);

}  // namespace simulation
