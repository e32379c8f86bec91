// SPDX-License-Identifier: MIT
// A way's indices of whole short ranges (way_primitives.hpp) by SSE2: every element's rank, or
// count of smaller ones after it, at once. The same values as range_index.hpp's plain functions;
// reads only the range. Part of a way's code: included by a way's source only, after <emmintrin.h>.

namespace simulation::sort::SIMULATION_SORT_WAY::ranks {

// The lane u of v in every lane.
template <int u>
SIMULATION_ALWAYS_INLINE __m128i every_lane(__m128i v) {
  return _mm_shuffle_epi32(v, u * 0x55);
}

// Elements 4..n-1 of d, 4 < n <= 8, at the start of a vector: read as the last four of the
// range and shifted down, so that nothing past it is read.
template <int n>
SIMULATION_ALWAYS_INLINE __m128i load_after_four(const std::int32_t* d) {
  return _mm_srli_si128(_mm_loadu_si128(reinterpret_cast<const __m128i*>(d + n - 4)), 4 * (8 - n));
}

SIMULATION_ALWAYS_INLINE __m128i load_four(const std::int32_t* d) {
  return _mm_loadu_si128(reinterpret_cast<const __m128i*>(d));
}

// Eight 16-bit weights, weight(t) for lane t.
template <typename Weight>
SIMULATION_ALWAYS_INLINE __m128i weights_of(Weight weight) {
  return _mm_setr_epi16(weight(0), weight(1), weight(2), weight(3), weight(4), weight(5), weight(6),
                        weight(7));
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
SIMULATION_ALWAYS_INLINE void count_less(__m128i& low, __m128i& high, __m128i first, __m128i last,
                                         __m128i each) {
  low = _mm_sub_epi32(low, _mm_cmpgt_epi32(first, each));
  high = _mm_sub_epi32(high, _mm_cmpgt_epi32(last, each));
}

// Every element's rank at once, weighted into the index by one multiply-add.
template <int n>
SIMULATION_ALWAYS_INLINE std::size_t pattern_index(const std::int32_t* d) {
  static_assert(n >= 4 && n <= longest_by_pattern);
  const __m128i first = load_four(d);
  const __m128i last = load_after_four<n>(d);
  // Each lane's rank: how many of the n elements are less than it. Lanes past n count too, but
  // weigh nothing.
  __m128i low = _mm_setzero_si128();
  __m128i high = _mm_setzero_si128();
  count_less(low, high, first, last, every_lane<0>(first));
  count_less(low, high, first, last, every_lane<1>(first));
  count_less(low, high, first, last, every_lane<2>(first));
  count_less(low, high, first, last, every_lane<3>(first));
  if constexpr (n >= 5) count_less(low, high, first, last, every_lane<0>(last));
  if constexpr (n >= 6) count_less(low, high, first, last, every_lane<1>(last));
  // The rank of the t-th element weighs n^(n-1-t); lanes past n weigh nothing.
  return weighted_sum(low, high, weights_of([](int t) {
                        int w = t < n ? 1 : 0;
                        for (int e = t + 1; e < n; ++e) w *= n;
                        return static_cast<short>(w);
                      }));
}

// All-ones in the lanes t (t counted from `first`) before u.
template <int first, int u>
SIMULATION_ALWAYS_INLINE __m128i lanes_before() {
  constexpr auto lane = [](int t) { return first + t < u ? -1 : 0; };
  return _mm_setr_epi32(lane(0), lane(1), lane(2), lane(3));
}

// Per lane t before u: one more in `less` when the element u is less than lane t's, and all
// ones in `same` when the two are equal.
SIMULATION_ALWAYS_INLINE void count_less_and_same(__m128i& less, __m128i& same, __m128i lanes,
                                                  __m128i each, __m128i before) {
  less = _mm_sub_epi32(less, _mm_and_si128(_mm_cmpgt_epi32(lanes, each), before));
  same = _mm_or_si128(same, _mm_and_si128(_mm_cmpeq_epi32(lanes, each), before));
}

// Every element's count of smaller ones after it at once, and of equal ones for `distinct`.
template <int n>
SIMULATION_ALWAYS_INLINE std::size_t order_index(const std::int32_t* d, bool& distinct) {
  static_assert(n == 7 || n == 8);
  const __m128i low = load_four(d);
  const __m128i high = load_after_four<n>(d);
  // For each element u, a lane t before it counts u when u is less (a digit) and when the two
  // are equal (no pair may be).
  const __m128i all = _mm_set1_epi32(-1);
  __m128i less_low = _mm_setzero_si128(), same_low = _mm_setzero_si128();
  __m128i less_high = _mm_setzero_si128(), same_high = _mm_setzero_si128();
  count_less_and_same(less_low, same_low, low, every_lane<1>(low), lanes_before<0, 1>());
  count_less_and_same(less_low, same_low, low, every_lane<2>(low), lanes_before<0, 2>());
  count_less_and_same(less_low, same_low, low, every_lane<3>(low), lanes_before<0, 3>());
  count_less_and_same(less_low, same_low, low, every_lane<0>(high), all);
  count_less_and_same(less_low, same_low, low, every_lane<1>(high), all);
  count_less_and_same(less_low, same_low, low, every_lane<2>(high), all);
  count_less_and_same(less_high, same_high, high, every_lane<1>(high), lanes_before<4, 5>());
  count_less_and_same(less_high, same_high, high, every_lane<2>(high), lanes_before<4, 6>());
  if constexpr (n == 8) {
    count_less_and_same(less_low, same_low, low, every_lane<3>(high), all);
    count_less_and_same(less_high, same_high, high, every_lane<3>(high), lanes_before<4, 7>());
  }
  distinct = _mm_movemask_epi8(_mm_or_si128(same_low, same_high)) == 0;
  return weighted_sum(less_low, less_high, weights_of([](int t) {
                        return static_cast<short>(t < n - 1 ? digit_weight<n>(t) : 0);
                      }));
}

// Four comparisons with p, as the four low bits.
SIMULATION_ALWAYS_INLINE std::uint32_t greater_four(__m128i v, __m128i p) {
  return static_cast<std::uint32_t>(_mm_movemask_ps(_mm_castsi128_ps(_mm_cmpgt_epi32(v, p))));
}
SIMULATION_ALWAYS_INLINE std::uint32_t smaller_four(__m128i v, __m128i p) {
  return static_cast<std::uint32_t>(_mm_movemask_ps(_mm_castsi128_ps(_mm_cmplt_epi32(v, p))));
}

// Three vectors of four: the last four read as those ending the range, whose bits fall where the
// first eight already put the same ones, so that nothing past it is read.
SIMULATION_ALWAYS_INLINE std::uint32_t sides_of(const std::int32_t* d, int n, std::int32_t p,
                                                std::uint32_t& smaller) {
  const __m128i pv = _mm_set1_epi32(p);
  const __m128i first = load_four(d);
  const __m128i second = load_four(d + 4);
  const __m128i last = load_four(d + n - 4);
  const auto shift = static_cast<unsigned>(n - 4);
  smaller =
      smaller_four(first, pv) | smaller_four(second, pv) << 4 | smaller_four(last, pv) << shift;
  return greater_four(first, pv) | greater_four(second, pv) << 4 | greater_four(last, pv) << shift;
}

}  // namespace simulation::sort::SIMULATION_SORT_WAY::ranks
