// SPDX-License-Identifier: MIT
// Which positions the sort's steps write when they sort a whole range of 7 or 8 distinct values,
// by the order of those values, and that order's index. Internal to the simulation library;
// worked out once, as the program starts, from the steps of the first partition and the tables
// of the shorter ranges.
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

// 0! to 8!, looked up where the number is known only at run time.
constexpr auto factorials = [] {
  std::array<std::size_t, longest + 1> f{};
  for (int m = 0; m <= longest; ++m) f[static_cast<std::size_t>(m)] = factorial(m);
  return f;
}();

// The weight of the t-th element's digit in the index: (n - 1 - t)!.
template <int n>
constexpr std::size_t digit_weight(int t) {
  return factorials[static_cast<std::size_t>(n - 1 - t)];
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

// As above, for the m values 0..m-1 in some order: each is its own rank, so the pattern's index
// is read straight from them.
template <std::size_t size>
unsigned written_by_sort_of_order(std::array<int, size>& d, int m,
                                  const short_range::Tables& patterns, const std::uint8_t* seven) {
  if (m < 4 || m > 6) return written_by_sort(d, 0, m, patterns, seven);
  std::size_t index = 0;
  for (int t = 0; t < m; ++t)
    index = index * static_cast<std::size_t>(m) +
            static_cast<std::size_t>(d[static_cast<std::size_t>(t)]);
  return m == 4 ? patterns.four[index] : m == 5 ? patterns.five[index] : patterns.six[index];
}

// The values on one side of the first partition: where each stood, lowest first, and where it
// stands after the partition, counted from the side's start.
template <int n>
struct Side {
  int count = 0;
  std::array<int, n> from{};
  std::array<int, n> to{};

  void add(int position, int place) {
    from[static_cast<std::size_t>(count)] = position;
    to[static_cast<std::size_t>(count)] = place;
    ++count;
  }
};

// For every order of the values on one side of the first partition, as they stood before it: the
// part of the whole range's index that their own pairs make, and the positions that the sort of
// the side writes after the partition. The orders come as std::next_permutation gives them, in
// which order their Lehmer code counts up by one each time.
template <int n>
void side_orders(const Side<n>& side, const short_range::Tables& patterns,
                 const std::uint8_t* seven, std::uint16_t* parts, std::uint8_t* masks) {
  auto at = [](int t) { return static_cast<std::size_t>(t); };
  const int m = side.count;
  std::array<std::size_t, n> weight{};
  for (int t = 0; t < m; ++t) weight[at(t)] = digit_weight<n>(side.from[at(t)]);
  std::array<int, n> before{};
  std::iota(before.begin(), before.begin() + m, 0);
  std::array<int, n> digits{};
  std::size_t part = 0;
  do {
    std::array<int, n> after{};
    for (int t = 0; t < m; ++t) after[at(side.to[at(t)])] = before[at(t)];
    *parts++ = static_cast<std::uint16_t>(part);
    *masks++ = static_cast<std::uint8_t>(written_by_sort_of_order(after, m, patterns, seven));
    // The next code: the last digit below its bound, m - 1 - t, one up and every digit after it 0.
    int t = m - 2;
    for (; t >= 0 && digits[at(t)] == m - 1 - t; --t) {
      part -= static_cast<std::size_t>(digits[at(t)]) * weight[at(t)];
      digits[at(t)] = 0;
    }
    if (t >= 0) {
      ++digits[at(t)];
      part += weight[at(t)];
    }
  } while (std::next_permutation(before.begin(), before.begin() + m));
}

// The positions written for each order of n distinct values, one bit each: those of the first
// partition, by the steps, and those of the sorts of its two sides, from the shorter tables. The
// partition compares each value with the pivot alone, so where it moves each value and which
// positions it writes depend only on which values are greater than the pivot: its steps run once
// for each such choice, on values rising from left to right on each side, and every order with
// that choice follows from the orders of its two sides. An order's index is a sum over its pairs:
// the choice's part, from the pairs across the sides and with the pivot, plus each side's part.
template <int n>
std::array<std::uint8_t, factorial(n)> make_table(const short_range::Tables& patterns,
                                                  const std::uint8_t* seven) {
  auto at = [](int t) { return static_cast<std::size_t>(t); };
  constexpr int pivot = (n - 1) / 2;
  std::array<std::uint8_t, factorial(n)> table{};
  std::array<std::uint16_t, factorial(n - 1)> left_parts{}, right_parts{};
  std::array<std::uint8_t, factorial(n - 1)> left_masks{}, right_masks{};
  for (unsigned greater = 0; greater < 1U << n; ++greater) {
    if (((greater >> pivot) & 1U) != 0) continue;  // the pivot is not greater than itself
    // Each value's class, 0 below the pivot, 1 the pivot, 2 above it, and a value of its class.
    std::array<int, n> kind{};
    for (int q = 0; q < n; ++q) kind[at(q)] = q == pivot ? 1 : ((greater >> q) & 1U) != 0 ? 2 : 0;
    const int less = static_cast<int>(std::count(kind.begin(), kind.end(), 0));
    std::array<int, n> d{};
    int next_less = 0, next_greater = less + 1;
    for (int q = 0; q < n; ++q)
      d[at(q)] = kind[at(q)] == 1 ? less : kind[at(q)] == 2 ? next_greater++ : next_less++;
    std::array<int, n> after = d;
    unsigned written = 0;
    short_range::literal_partition(after, 0, n - 1, written);
    Side<n> left, right;
    std::size_t index = 0;
    for (int q = 0; q < n; ++q) {
      // The values are distinct, so a value's place after the partition tells which it was.
      const auto place =
          static_cast<int>(std::find(after.begin(), after.end(), d[at(q)]) - after.begin());
      if (kind[at(q)] == 0) left.add(q, place);
      if (kind[at(q)] == 2) right.add(q, place - less - 1);
      for (int u = q + 1; u < n; ++u)
        if (kind[at(q)] > kind[at(u)]) index += digit_weight<n>(q);
    }
    side_orders<n>(left, patterns, seven, left_parts.data(), left_masks.data());
    side_orders<n>(right, patterns, seven, right_parts.data(), right_masks.data());
    for (std::size_t x = 0; x < factorials[at(left.count)]; ++x)
      for (std::size_t y = 0; y < factorials[at(right.count)]; ++y)
        table[index + left_parts[x] + right_parts[y]] = static_cast<std::uint8_t>(
            written | left_masks[x] | (unsigned{right_masks[y]} << (less + 1)));
  }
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
