// SPDX-License-Identifier: MIT
// A way's shifts of a run of elements by one place, by AVX-512: sixteen elements to a masked
// read and write, inline, where the other ways' loops of single elements become calls of the C
// runtime's memmove (or stay loops, on Windows). Part of the AVX-512 way's code: included by its
// source only, after <immintrin.h>.
#pragma once

#include "store_avx512.hpp"

namespace simulation::sort::SIMULATION_SORT_WAY::moves {

constexpr int lanes = 16;

// The count = last - first positions from `to` take the values from `from`, one place away,
// sixteen at a time from the end that the shift moves towards, so that each read precedes the
// write over it.
template <bool from_top>
SIMULATION_ALWAYS_INLINE void shift(Position to, Position from, std::ptrdiff_t count) {
  std::ptrdiff_t done = 0;
  while (done < count) {
    const std::ptrdiff_t here = std::min<std::ptrdiff_t>(lanes, count - done);
    const std::ptrdiff_t start = from_top ? count - done - here : done;
    const auto mask = static_cast<__mmask16>(_bzhi_u32(0xFFFFU, static_cast<unsigned>(here)));
    write_lanes(mask, to + start, _mm512_maskz_loadu_epi32(mask, from + start));
    done += here;
  }
}

// Each position from first to last - 1 takes the value one place above it.
SIMULATION_ALWAYS_INLINE void shift_down(Position first, Position last) {
  shift<false>(first, first + 1, last - first);
}

// Each position from first + 1 to last takes the value one place below it.
SIMULATION_ALWAYS_INLINE void shift_up(Position first, Position last) {
  shift<true>(first + 1, first, last - first);
}

}  // namespace simulation::sort::SIMULATION_SORT_WAY::moves
