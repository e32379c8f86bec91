// SPDX-License-Identifier: MIT
// The AVX-512 way's masked accesses to the buffer: write_lanes(), its only store beside write(),
// seen lane by lane by a probed build as write()'s stores are, and read_lanes(); both seen
// window by window by that build, whose windows the tests hold to the pages of the range
// sorted. Part of the AVX-512 way's code, after <immintrin.h>.
#pragma once

#include "../page_windows.hpp"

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

// write_lanes() through windows that each lie in one page: a window that would cross a page
// boundary is written as two, one ending at the boundary and one starting there, since a store
// across a page boundary costs many times a plain one, whatever its lanes.
SIMULATION_ALWAYS_INLINE void write_lanes_in_pages(__mmask16 lanes, Position at, __m512i v) {
  const unsigned room = pages::elements_to_page_end(reinterpret_cast<std::uintptr_t>(at));
  if (room >= pages::window_elements) [[likely]] {
    write_lanes(lanes, at, v);
    return;
  }
  // Lane l of either window takes v's lane l + room, modulo 16. The first window by its
  // address: it may begin before the buffer, in the page of `at`.
  const __m512i moved = _mm512_maskz_permutexvar_epi32(
      0xFFFF,
      _mm512_add_epi32(_mm512_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15),
                       _mm512_set1_epi32(static_cast<int>(room))),
      v);
  const auto below = reinterpret_cast<Position>(  // NOLINT(performance-no-int-to-ptr)
      reinterpret_cast<std::uintptr_t>(at) -
      (pages::window_elements - room) * pages::element_bytes);
  write_lanes(static_cast<__mmask16>(lanes << (pages::window_elements - room)), below, moved);
  const auto above = static_cast<__mmask16>(lanes >> room);
  if (above != 0) write_lanes(above, at + room, moved);
}

// The lanes of the window from `at` that `lanes` sets, the others zero; reads those only.
SIMULATION_ALWAYS_INLINE __m512i read_lanes(__mmask16 lanes, const std::int32_t* at) {
  SIMULATION_PROBE_WINDOW(at, lanes);
  return _mm512_maskz_loadu_epi32(lanes, at);
}

}  // namespace simulation::sort::SIMULATION_SORT_WAY
