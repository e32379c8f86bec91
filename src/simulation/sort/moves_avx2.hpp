// SPDX-License-Identifier: MIT
// A way's shifts of a run of elements by one place (way_primitives.hpp), by AVX2: eight elements
// to a read and a write, the run's last ones by a vector that overlaps the one before it, read
// before anything is written; four by SSE2 for runs of four to seven; single elements below.
// Inline, where the baseline's loops become calls of the C runtime's memmove. Reads and writes
// only the run and the place it takes its values from. Part of the AVX2 way's code: included by
// its source only, after <immintrin.h>.
#pragma once

#include "store_avx2.hpp"

namespace simulation::sort::SIMULATION_SORT_WAY::moves {

// The `lanes` elements from `at`, four or eight, as one vector.
template <std::ptrdiff_t lanes>
SIMULATION_ALWAYS_INLINE auto read_vector(Position at) {
  if constexpr (lanes == elements_of_256) {
    return _mm256_loadu_si256(reinterpret_cast<const __m256i*>(at));
  } else {
    static_assert(lanes == elements_of_128);
    return _mm_loadu_si128(reinterpret_cast<const __m128i*>(at));
  }
}

// The count positions from `to`, lanes <= count, take the values from `from`, one place above
// them (down) or below (up, from_top), `lanes` at a time, each read before the write over it:
// the vectors go from the end that the shift moves towards, the one at the far end read first,
// since the others' writes reach into its reads. The last two, which may overlap or be one,
// are written with no test between them, so that a run of up to two vectors takes no branch.
template <bool from_top, std::ptrdiff_t lanes>
SIMULATION_ALWAYS_INLINE void shift_by_vectors(Position to, Position from, std::ptrdiff_t count) {
  const auto place = [count](std::ptrdiff_t done) {
    return from_top ? count - lanes - done : done;
  };
  const std::ptrdiff_t far = place(count - lanes);
  const auto last = read_vector<lanes>(from + far);
  std::ptrdiff_t done = 0;
  for (; count - done > 2 * lanes; done += lanes)
    write_vector(to + place(done), read_vector<lanes>(from + place(done)));
  write_vector(to + place(done), read_vector<lanes>(from + place(done)));
  write_vector(to + far, last);
}

// The count positions from `to` as above: by vectors of eight, of four for runs of four to
// seven, one element at a time below.
template <bool from_top>
SIMULATION_ALWAYS_INLINE void shift(Position to, Position from, std::ptrdiff_t count) {
  if (count >= elements_of_256) {
    shift_by_vectors<from_top, elements_of_256>(to, from, count);
  } else if (count >= elements_of_128) {
    shift_by_vectors<from_top, elements_of_128>(to, from, count);
  } else {
    for (std::ptrdiff_t done = 0; done < count; ++done) {
      const std::ptrdiff_t at = from_top ? count - 1 - done : done;
      write_draw(to + at, from[at]);
    }
  }
}

// From first up.
template <Windows>
SIMULATION_ALWAYS_INLINE void shift_down(Position first, Position last, Position /*top*/) {
  shift<false>(first, first + 1, last - first);
}

// From last down.
template <Windows>
SIMULATION_ALWAYS_INLINE void shift_up(Position first, Position last, Position /*top*/) {
  shift<true>(first + 1, first, last - first);
}

}  // namespace simulation::sort::SIMULATION_SORT_WAY::moves
