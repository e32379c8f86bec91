// SPDX-License-Identifier: MIT
// Which positions the sort's steps write when they sort a whole range of 7 or 8 distinct values,
// by the order of those values, and that order's index. Internal to the simulation library;
// worked out once, as the program starts, by running the steps on one range of each order.
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <numeric>

#include "compiler.hpp"
#include "range_pattern.hpp"
#include "short_range_table.hpp"

#if defined(SIMULATION_SSE2)
#include <emmintrin.h>
#endif

namespace simulation::distinct_range {

// The range lengths the tables cover.
constexpr int shortest = 7;
constexpr int longest = 8;

constexpr std::size_t factorial(int n) {
  return n <= 1 ? 1 : static_cast<std::size_t>(n) * factorial(n - 1);
}

// The weight of the t-th element's digit in the index: (n - 1 - t)!.
template <int n>
constexpr std::size_t digit_weight(int t) {
  return factorial(n - 1 - t);
}

// The order's index, its Lehmer code: for each element, how many after it are less, as the
// digits of a number in the factorial base. Distinct orders of distinct values have distinct
// indices below n!. Ties make an index too, but not one of their own.
template <int n, typename Value>
constexpr std::size_t order_index_portable(const Value* d) {
  std::size_t index = 0;
  for (int t = 0; t < n - 1; ++t) {
    std::size_t less_after = 0;
    for (int u = t + 1; u < n; ++u) less_after += d[u] < d[t] ? 1 : 0;
    index += less_after * digit_weight<n>(t);
  }
  return index;
}

#if defined(SIMULATION_SSE2)
namespace detail {

using short_range::detail::every_lane;
using short_range::detail::weighted_sum;

// All-ones in the lanes t (t counted from `first`) before u.
template <int first, int u>
SIMULATION_ALWAYS_INLINE __m128i lanes_before() {
  constexpr auto lane = [](int t) { return first + t < u ? -1 : 0; };
  return _mm_setr_epi32(lane(0), lane(1), lane(2), lane(3));
}

template <int n>
SIMULATION_ALWAYS_INLINE __m128i digit_weights() {
  constexpr auto weight = [](int t) {
    return static_cast<short>(t < n - 1 ? digit_weight<n>(t) : 0);
  };
  return _mm_setr_epi16(weight(0), weight(1), weight(2), weight(3), weight(4), weight(5), weight(6),
                        weight(7));
}

// Per lane t before u: one more in `less` when the element u is less than lane t's, and all
// ones in `same` when the two are equal.
SIMULATION_ALWAYS_INLINE void count(__m128i& less, __m128i& same, __m128i lanes, __m128i each,
                                    __m128i before) {
  less = _mm_sub_epi32(less, _mm_and_si128(_mm_cmpgt_epi32(lanes, each), before));
  same = _mm_or_si128(same, _mm_and_si128(_mm_cmpeq_epi32(lanes, each), before));
}

}  // namespace detail
#endif

// The index of d[0..n-1], reading only those; true in `distinct` when no two of them are equal.
template <int n>
SIMULATION_ALWAYS_INLINE std::size_t order_index(const std::int32_t* d, bool& distinct) {
  static_assert(n == 7 || n == 8);
#if defined(SIMULATION_SSE2)
  const __m128i low = _mm_loadu_si128(reinterpret_cast<const __m128i*>(d));
  // Elements 4..n-1 at the start of the second vector, read as the last four.
  const __m128i high =
      _mm_srli_si128(_mm_loadu_si128(reinterpret_cast<const __m128i*>(d + n - 4)), 4 * (8 - n));
  // For each element u, a lane t before it counts u when u is less (a digit) and when the two
  // are equal (no pair may be).
  const __m128i all = _mm_set1_epi32(-1);
  __m128i less_low = _mm_setzero_si128(), same_low = _mm_setzero_si128();
  __m128i less_high = _mm_setzero_si128(), same_high = _mm_setzero_si128();
  detail::count(less_low, same_low, low, detail::every_lane<1>(low), detail::lanes_before<0, 1>());
  detail::count(less_low, same_low, low, detail::every_lane<2>(low), detail::lanes_before<0, 2>());
  detail::count(less_low, same_low, low, detail::every_lane<3>(low), detail::lanes_before<0, 3>());
  detail::count(less_low, same_low, low, detail::every_lane<0>(high), all);
  detail::count(less_low, same_low, low, detail::every_lane<1>(high), all);
  detail::count(less_low, same_low, low, detail::every_lane<2>(high), all);
  detail::count(less_high, same_high, high, detail::every_lane<1>(high),
                detail::lanes_before<4, 5>());
  detail::count(less_high, same_high, high, detail::every_lane<2>(high),
                detail::lanes_before<4, 6>());
  if constexpr (n == 8) {
    detail::count(less_low, same_low, low, detail::every_lane<3>(high), all);
    detail::count(less_high, same_high, high, detail::every_lane<3>(high),
                  detail::lanes_before<4, 7>());
  }
  distinct = _mm_movemask_epi8(_mm_or_si128(same_low, same_high)) == 0;
  return detail::weighted_sum(less_low, less_high, detail::digit_weights<n>());
#else
  unsigned same = 0;
  for (int t = 0; t < n - 1; ++t)
    for (int u = t + 1; u < n; ++u) same |= d[t] == d[u] ? 1U : 0U;
  distinct = same == 0;
  return order_index_portable<n>(d);
#endif
}

// The positions that the steps write when they sort the whole of d[lo..lo+count-1], count < 8,
// from the tables of shorter ranges where there is one: ranges of 4 to 6 by their pattern, of 7
// by their order.
template <std::size_t size>
unsigned written_by_sort(std::array<int, size>& d, int lo, int count,
                         const short_range::Tables& patterns, const std::uint8_t* seven) {
  const int* const at = d.data() + lo;
  switch (count) {
    case 4:
      return unsigned{patterns.four[short_range::pattern_index_of(at, 4)]} << lo;
    case 5:
      return unsigned{patterns.five[short_range::pattern_index_of(at, 5)]} << lo;
    case 6:
      return unsigned{patterns.six[short_range::pattern_index_of(at, 6)]} << lo;
    case 7:
      return unsigned{seven[order_index_portable<7>(at)]} << lo;
    default: {
      unsigned written = 0;
      short_range::literal_sort(d, lo, lo + count - 1, written);
      return written;
    }
  }
}

// The positions written for each order of n distinct values, one bit each: those of the first
// partition, by the steps, and those of the sorts of its two sides, from the shorter tables.
template <int n>
std::array<std::uint8_t, factorial(n)> make_table(const short_range::Tables& patterns,
                                                  const std::uint8_t* seven) {
  std::array<std::uint8_t, factorial(n)> table{};
  std::array<int, n> order{};
  std::iota(order.begin(), order.end(), 0);
  do {
    std::array<int, n> d = order;
    unsigned written = 0;
    const int k = short_range::literal_partition(d, 0, n - 1, written);
    written |= written_by_sort(d, 0, k, patterns, seven);
    written |= written_by_sort(d, k + 1, n - 1 - k, patterns, seven);
    table[order_index_portable<n>(order.data())] = static_cast<std::uint8_t>(written);
  } while (std::next_permutation(order.begin(), order.end()));
  return table;
}

struct Tables {
  explicit Tables(const short_range::Tables& patterns)
      // The sides of a range of 7 are at most 6 long: its table needs no table of 7.
      : seven(make_table<7>(patterns, nullptr)), eight(make_table<8>(patterns, seven.data())) {}

  std::array<std::uint8_t, factorial(7)> seven;
  std::array<std::uint8_t, factorial(8)> eight;
};

}  // namespace simulation::distinct_range
