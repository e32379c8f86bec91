// SPDX-License-Identifier: MIT
// range_pattern<n>(d): the pattern index of d[0..n-1] for 4 <= n <= 6, the same value as
// short_range::pattern_index_of those elements; reads only them. Internal to the simulation
// library; all the ranks at once by SSE2 where the target has it, one by one elsewhere.
#pragma once

#include <cstddef>
#include <cstdint>

#include "compiler.hpp"
#include "short_range_table.hpp"

#if defined(SIMULATION_SSE2)
#include <emmintrin.h>
#endif

namespace simulation::short_range {

#if defined(SIMULATION_SSE2)
namespace detail {

// The weight of each element's rank in the index, n^(n-1-t) for the t-th, 0 for lanes past n.
template <int n>
SIMULATION_ALWAYS_INLINE __m128i rank_weights() {
  constexpr auto weight = [](int t) {
    int w = t < n ? 1 : 0;
    for (int e = t + 1; e < n; ++e) w *= n;
    return static_cast<short>(w);
  };
  return _mm_setr_epi16(weight(0), weight(1), weight(2), weight(3), weight(4), weight(5), weight(6),
                        weight(7));
}

// The lane u of v in every lane.
template <int u>
SIMULATION_ALWAYS_INLINE __m128i every_lane(__m128i v) {
  return _mm_shuffle_epi32(v, u * 0x55);
}

// The sum over eight lanes of counts times weights: low and high hold four counts each, as
// 32-bit lanes that fit in 16 bits, and weights eight 16-bit weights.
SIMULATION_ALWAYS_INLINE std::size_t weighted_sum(__m128i low, __m128i high, __m128i weights) {
  const __m128i sums = _mm_madd_epi16(_mm_packs_epi32(low, high), weights);
  const __m128i pairs = _mm_add_epi32(sums, _mm_shuffle_epi32(sums, 0x4E));
  const __m128i total = _mm_add_epi32(pairs, _mm_shuffle_epi32(pairs, 0xB1));
  return static_cast<std::size_t>(static_cast<std::uint32_t>(_mm_cvtsi128_si32(total)));
}

// One more in each lane of low and high whose element of first or last is greater than each.
// A function, not a lambda: a lambda need not be inlined, and its captures then go through the
// stack.
SIMULATION_ALWAYS_INLINE void count_less(__m128i& low, __m128i& high, __m128i first, __m128i last,
                                         __m128i each) {
  low = _mm_sub_epi32(low, _mm_cmpgt_epi32(first, each));
  high = _mm_sub_epi32(high, _mm_cmpgt_epi32(last, each));
}

}  // namespace detail
#endif

template <int n>
SIMULATION_ALWAYS_INLINE std::size_t range_pattern(const std::int32_t* d) {
  static_assert(n >= 4 && n <= 6);
#if defined(SIMULATION_SSE2)
  // Elements 0..3 in one vector and 4..n-1 at the start of another, read as the last four.
  const __m128i first = _mm_loadu_si128(reinterpret_cast<const __m128i*>(d));
  const __m128i last =
      _mm_srli_si128(_mm_loadu_si128(reinterpret_cast<const __m128i*>(d + n - 4)), 4 * (8 - n));
  // Each lane's rank: how many of the n elements are less than it. Lanes past n count too, but
  // weigh nothing.
  __m128i low = _mm_setzero_si128();
  __m128i high = _mm_setzero_si128();
  detail::count_less(low, high, first, last, detail::every_lane<0>(first));
  detail::count_less(low, high, first, last, detail::every_lane<1>(first));
  detail::count_less(low, high, first, last, detail::every_lane<2>(first));
  detail::count_less(low, high, first, last, detail::every_lane<3>(first));
  if constexpr (n >= 5) detail::count_less(low, high, first, last, detail::every_lane<0>(last));
  if constexpr (n >= 6) detail::count_less(low, high, first, last, detail::every_lane<1>(last));
  return detail::weighted_sum(low, high, detail::rank_weights<n>());
#else
  return pattern_index_of(d, n);
#endif
}

}  // namespace simulation::short_range
