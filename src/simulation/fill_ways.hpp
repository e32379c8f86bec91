// SPDX-License-Identifier: MIT
// The fill of each way, for the ways' tables: every way gives the same draws and leaves the same
// generator state. Internal to the simulation library.
#pragma once

#include <cstdint>

namespace simulation {

// The generator's one state, for the loop of short trials, which draws from it as fill_draws
// does.
std::uint64_t& generator_state();

// Each of these gives the draws of the next K >= 1 steps from its state into draws[0..K-1],
// reduced modulo n >= 1, and returns the state after them.

// Four lanes of the generator side by side, in general-purpose registers: every target.
std::uint64_t fill_by_four_lanes(std::uint64_t from, std::int32_t K, std::int32_t* draws,
                                 std::uint32_t n);

// The AVX-512 way's fill: by vectors from avx512_vector_fill_from draws on, by the AVX2 way's
// fill below (its vectors from 16, the four lanes under that). The AVX-512 vector's 64-bit
// multiply, and the lane taken out of it, lie on the path from one trial's state to the next,
// which short trials leave exposed.
inline constexpr std::int32_t avx512_vector_fill_from = 24;
std::uint64_t fill_by_avx512(std::uint64_t state, std::int32_t K, std::int32_t* draws,
                             std::uint32_t n);

// The AVX2 way's fill: four lanes to a 256-bit vector, four vectors side by side, from
// avx2_vector_fill_from draws on; by the four lanes below.
inline constexpr std::int32_t avx2_vector_fill_from = 16;
std::uint64_t fill_by_avx2(std::uint64_t state, std::int32_t K, std::int32_t* draws,
                           std::uint32_t n);

// Eight lanes to an AVX-512 vector and four vectors side by side.
std::uint64_t fill_by_vectors(std::uint64_t state, std::int32_t K, std::int32_t* draws,
                              std::uint32_t n);

}  // namespace simulation
