// SPDX-License-Identifier: MIT
// The AVX-512 way's masked accesses to the buffer: write_lanes(), its only store beside write(),
// seen lane by lane by a probed build as write()'s stores are, and read_lanes(); both seen
// window by window by that build, whose windows the tests hold inside the range sorted. Part of
// the AVX-512 way's code, after <immintrin.h>.
#pragma once

namespace simulation::sort::SIMULATION_SORT_WAY {

// Stores the lanes of v that `lanes` sets at the positions from `at` on, and no other.
SIMULATION_ALWAYS_INLINE void write_lanes(__mmask16 lanes, Position at, __m512i v) {
  SIMULATION_PROBE_WINDOW(at, lanes);
  for (unsigned seen = lanes; seen != 0; seen &= seen - 1)
    SIMULATION_PROBE_STORE(at + std::countr_zero(seen));
  _mm512_mask_storeu_epi32(const_cast<std::int32_t*>(at), lanes, v);
}

// The lanes of the window from `at` that `lanes` sets, the others zero; reads those only.
SIMULATION_ALWAYS_INLINE __m512i read_lanes(__mmask16 lanes, const std::int32_t* at) {
  SIMULATION_PROBE_WINDOW(at, lanes);
  return _mm512_maskz_loadu_epi32(lanes, at);
}

}  // namespace simulation::sort::SIMULATION_SORT_WAY
