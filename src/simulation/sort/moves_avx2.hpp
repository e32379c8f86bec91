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

SIMULATION_ALWAYS_INLINE __m256i read_eight(Position at) {
  return _mm256_loadu_si256(reinterpret_cast<const __m256i*>(at));
}
SIMULATION_ALWAYS_INLINE __m128i read_four(Position at) {
  return _mm_loadu_si128(reinterpret_cast<const __m128i*>(at));
}

// The count positions from `to` take the values from `from`, one place above them (down) or below
// (up, from_top), each read before the write over it: the vectors go from the end that the shift
// moves towards, and the one at the far end, which overlaps the one before it, is read first.
template <bool from_top>
SIMULATION_ALWAYS_INLINE void shift(Position to, Position from, std::ptrdiff_t count) {
  if (count >= elements_of_256) {
    // The vector at the far end, read first: the others' writes reach into its reads.
    const std::ptrdiff_t far = from_top ? 0 : count - elements_of_256;
    const __m256i last = read_eight(from + far);
    for (std::ptrdiff_t done = 0; count - done > elements_of_256; done += elements_of_256) {
      const std::ptrdiff_t at = from_top ? count - elements_of_256 - done : done;
      write_vector(to + at, read_eight(from + at));
    }
    write_vector(to + far, last);
  } else if (count >= elements_of_128) {
    const std::ptrdiff_t far = from_top ? 0 : count - elements_of_128;
    const std::ptrdiff_t near = from_top ? count - elements_of_128 : 0;
    const __m128i last = read_four(from + far);
    write_vector(to + near, read_four(from + near));
    write_vector(to + far, last);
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
