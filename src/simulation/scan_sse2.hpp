// SPDX-License-Identifier: MIT
// The scan's tests of pairs by SSE2, four at a time. Internal to the simulation library.
#pragma once

#include <emmintrin.h>

#include <cstdint>

#include "compiler.hpp"
#include "scan_pairs.hpp"

namespace simulation::scan {

// True when draws[i] and draws[i + offset] make the pair for some i below count, count >= 4:
// four at a time, the last four ending at count. They may repeat some i, which changes nothing,
// and no loop of single tests ends at a place that depends on the count.
template <Pair pair>
SIMULATION_ALWAYS_INLINE bool any_pair_sse2(std::int32_t count, std::int32_t offset,
                                            const std::int32_t* draws) {
  constexpr std::int32_t block = 4;
  const auto in_block = [draws, offset](std::int32_t i) {
    const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(draws + i));
    const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(draws + i + offset));
    return pair == Pair::descends ? _mm_cmpgt_epi32(a, b) : _mm_cmpeq_epi32(a, b);
  };
  __m128i found = _mm_setzero_si128();
  for (std::int32_t i = 0; count - i > block; i += block) found = _mm_or_si128(found, in_block(i));
  found = _mm_or_si128(found, in_block(count - block));
  return _mm_movemask_epi8(found) != 0;
}

}  // namespace simulation::scan
