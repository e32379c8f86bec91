// SPDX-License-Identifier: MIT
// A masked store of a vector's sixteen lanes through windows that each lie in one page
// (page_windows.hpp), for the fill and the sort alike. Included inside an AVX-512 target region,
// after <immintrin.h>.
#pragma once

#include <cstdint>

#include "compiler.hpp"
#include "page_windows.hpp"

namespace simulation::pages {

// Lane l holds l: the indices from which a vector's lanes are moved.
SIMULATION_ALWAYS_INLINE __m512i lane_indices() {
  return _mm512_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15);
}

// The lanes of v that `lanes` sets, to the elements from `at` on: by store(window, lanes,
// vector), once where the window lies in one page, and as two windows that meet at the page's
// end where it would cross it, since a masked store across a page boundary costs many times a
// plain one, whatever its lanes. The first window by its address: it may begin before the buffer.
template <typename Element, typename Store>
SIMULATION_ALWAYS_INLINE void store_in_pages(Element* at, std::uint32_t lanes, __m512i v,
                                             Store store) {
  const auto address = reinterpret_cast<std::uintptr_t>(at);
  const SpanWindows w = span_windows(address, lanes);
  if (w.shift == 0) [[likely]] {
    store(at, static_cast<__mmask16>(w.low_lanes), v);
    return;
  }
  // Lane l of either window takes v's lane l - shift, modulo 16.
  const __m512i moved = _mm512_maskz_permutexvar_epi32(
      0xFFFF, _mm512_sub_epi32(lane_indices(), _mm512_set1_epi32(static_cast<int>(w.shift))), v);
  const std::uintptr_t low = address - w.shift * element_bytes;
  if (w.low_lanes != 0)
    store(reinterpret_cast<Element*>(low),  // NOLINT(performance-no-int-to-ptr)
          static_cast<__mmask16>(w.low_lanes), moved);
  if (w.high_lanes != 0)
    store(reinterpret_cast<Element*>(low + window_bytes),  // NOLINT(performance-no-int-to-ptr)
          static_cast<__mmask16>(w.high_lanes), moved);
}

}  // namespace simulation::pages
