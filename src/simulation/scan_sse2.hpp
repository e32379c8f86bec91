// SPDX-License-Identifier: MIT
// The scan's one pass by SSE2: its three tests of pairs, four places at a time. Internal to the
// simulation library.
//
// Written beside the plain loops of scan.cpp, not as one loop over a lane width: the plain
// loops are three passes that compilers turn into vectors of their own on every target, and
// what this one adds is the single pass with each place read once for all three tests, whose
// ends differ per test. The tests compare both with the scan's steps on every target.
#pragma once

#include <emmintrin.h>

#include <cstdint>

#include "compiler.hpp"
#include "scan_pairs.hpp"

namespace simulation::scan {

// Lanes all ones where draws[i + l] and draws[i + l + offset] make the pair.
template <Pair pair>
SIMULATION_ALWAYS_INLINE __m128i pairs_of_four(const std::int32_t* draws, std::int32_t i,
                                               std::int32_t offset) {
  const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(draws + i));
  const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(draws + i + offset));
  return pair == Pair::descends ? _mm_cmpgt_epi32(a, b) : _mm_cmpeq_epi32(a, b);
}

// The pairs from i up to count, count >= 4, the last four ending at count: they may repeat a
// place, which changes nothing, and no loop of single tests ends where the count says.
template <Pair pair>
SIMULATION_ALWAYS_INLINE __m128i pairs_up_to(std::int32_t i, std::int32_t count,
                                             std::int32_t offset, const std::int32_t* draws) {
  __m128i found = _mm_setzero_si128();
  for (; count - i > 4; i += 4) found = _mm_or_si128(found, pairs_of_four<pair>(draws, i, offset));
  return _mm_or_si128(found, pairs_of_four<pair>(draws, count - 4, offset));
}

SIMULATION_ALWAYS_INLINE bool any_lane(__m128i v) {
  return _mm_movemask_epi8(v) != 0;
}

// One pass for findings_of, 1 <= Z and K - Z >= 4: each place's tests from one read of it,
// while all of them last; then the rest of each. A run of one always stands: `one` says Z is 1,
// and its test is left out.
template <bool one>
SIMULATION_ALWAYS_INLINE Findings findings_sse2(std::int32_t Z, std::int32_t K,
                                                const std::int32_t* draws) {
  __m128i descent = _mm_setzero_si128();
  __m128i run = _mm_setzero_si128();
  __m128i longer = _mm_setzero_si128();
  std::int32_t i = 0;
  for (; K - Z - i >= 4; i += 4) {
    descent = _mm_or_si128(descent, pairs_of_four<Pair::descends>(draws, i, 1));
    if constexpr (!one) run = _mm_or_si128(run, pairs_of_four<Pair::equal>(draws, i, Z - 1));
    longer = _mm_or_si128(longer, pairs_of_four<Pair::equal>(draws, i, Z));
  }
  descent = _mm_or_si128(descent, pairs_up_to<Pair::descends>(i, K - 1, 1, draws));
  if constexpr (!one) run = _mm_or_si128(run, pairs_up_to<Pair::equal>(i, K - Z + 1, Z - 1, draws));
  longer = _mm_or_si128(longer, pairs_up_to<Pair::equal>(i, K - Z, Z, draws));
  return {any_lane(descent), one || any_lane(run), any_lane(longer)};
}

}  // namespace simulation::scan
