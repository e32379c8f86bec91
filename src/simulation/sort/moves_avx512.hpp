// SPDX-License-Identifier: MIT
// A way's shifts of a run of elements by one place (way_primitives.hpp), by AVX-512: sixteen
// elements to a masked read and write, inline, where the other ways' loops of single elements
// become calls of the C runtime's memmove (or stay loops, on Windows). Part of the AVX-512 way's
// code: included by its source only, after <immintrin.h>.
#pragma once

#include "store_avx512.hpp"

namespace simulation::sort::SIMULATION_SORT_WAY::moves {

// The count = last - first positions from `to` take the values from `from`, one place away,
// sixteen at a time from the end that the shift moves towards, so that each read precedes the
// write over it. The windows reach up to a vector's lanes past the run; back_into_range, one that
// would pass `top`, the range's last position, moves back into the range, which holds at least
// sixteen (a range that goes by words), and a window that would cross a page boundary is written as
// two: the partition takes back_into_range near the ends of the range's pages and for a shift whose
// windows may cross one there. Elsewhere the rare store across a boundary inside the range costs
// less than a check of every shift (2.5% of the wide workload's sort).
template <bool from_top, Windows windows>
SIMULATION_ALWAYS_INLINE void shift(Position to, Position from, std::ptrdiff_t count,
                                    Position top) {
  const Position high = std::max(to, from);
  SIMULATION_ASSERT(high + count - 1 <= top);
  std::ptrdiff_t done = 0;
  while (done < count) {
    const std::ptrdiff_t here = std::min<std::ptrdiff_t>(elements_per_vector, count - done);
    const std::ptrdiff_t start = from_top ? count - done - here : done;
    // At most 16 - here, since the run ends at `top` or below it.
    const std::ptrdiff_t back =
        windows == Windows::back_into_range ? pages::shift_window_back(top - (high + start)) : 0;
    const auto mask =
        static_cast<__mmask16>(_bzhi_u32(0xFFFFU, static_cast<unsigned>(here)) << back);
    const __m512i moving = read_lanes(mask, from + (start - back));
    if constexpr (windows == Windows::back_into_range) {
      write_lanes_in_pages(mask, to + (start - back), moving);
    } else {
      write_lanes(mask, to + (start - back), moving);
    }
    done += here;
  }
}

// Sixteen at a time from first up.
template <Windows windows>
SIMULATION_ALWAYS_INLINE void shift_down(Position first, Position last, Position top) {
  shift<false, windows>(first, first + 1, last - first, top);
}

// Sixteen at a time from last down.
template <Windows windows>
SIMULATION_ALWAYS_INLINE void shift_up(Position first, Position last, Position top) {
  shift<true, windows>(first + 1, first, last - first, top);
}

}  // namespace simulation::sort::SIMULATION_SORT_WAY::moves
