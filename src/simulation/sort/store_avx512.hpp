// SPDX-License-Identifier: MIT
// The AVX-512 way's masked accesses to the buffer: write_lanes(), its only store beside write(),
// seen lane by lane by a probed build as write()'s stores are, and read_lanes(); both seen
// window by window by that build, whose windows the tests hold to the pages of the range
// sorted. Part of the AVX-512 way's code, after <immintrin.h>.
#pragma once

#include "../page_windows.hpp"
#include "../store_in_pages_avx512.hpp"

namespace simulation::sort::SIMULATION_SORT_WAY {

// The elements of one vector: one window of a masked access.
constexpr int elements_per_vector = static_cast<int>(pages::window_elements);

// Stores the lanes of v that `lanes` sets at the positions from `at` on, and no other.
SIMULATION_ALWAYS_INLINE void write_lanes(__mmask16 lanes, Position at, __m512i v) {
  SIMULATION_PROBE_WINDOW(at, lanes);
  for (unsigned seen = lanes; seen != 0; seen &= seen - 1)
    SIMULATION_PROBE_STORE(at + std::countr_zero(seen));
  _mm512_mask_storeu_epi32(const_cast<std::int32_t*>(at), lanes, v);
}

// write_lanes() through windows that each lie in one page (store_in_pages_avx512.hpp), for the
// shifts near the ends of the range's pages: a store across a page boundary costs many times a
// plain one, whatever its lanes.
SIMULATION_ALWAYS_INLINE void write_lanes_in_pages(__mmask16 lanes, Position at, __m512i v) {
  pages::store_in_pages(at, lanes, v, [](Position window, __mmask16 window_lanes, __m512i moved) {
    write_lanes(window_lanes, window, moved);
  });
}

// The lanes of the window from `at` that `lanes` sets, the others zero; reads those only.
SIMULATION_ALWAYS_INLINE __m512i read_lanes(__mmask16 lanes, const std::int32_t* at) {
  SIMULATION_PROBE_WINDOW(at, lanes);
  return _mm512_maskz_loadu_epi32(lanes, at);
}

}  // namespace simulation::sort::SIMULATION_SORT_WAY
