// SPDX-License-Identifier: MIT
// store.hpp's one way to store, for the lanes of a vector: the AVX-512 way's only store beside
// write(), seen lane by lane by a probed build as write()'s stores are. Part of the AVX-512
// way's code: included by its source only, after <immintrin.h>.
#pragma once

namespace simulation::sort::SIMULATION_SORT_WAY {

// Stores the lanes of v that `lanes` sets at the positions from `at` on, and no other.
SIMULATION_ALWAYS_INLINE void write_lanes(__mmask16 lanes, Position at, __m512i v) {
  for (unsigned seen = lanes; seen != 0; seen &= seen - 1)
    SIMULATION_PROBE_STORE(at + std::countr_zero(seen));
  _mm512_mask_storeu_epi32(const_cast<std::int32_t*>(at), lanes, v);
}

}  // namespace simulation::sort::SIMULATION_SORT_WAY
