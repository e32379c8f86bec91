// SPDX-License-Identifier: MIT
// Ranges sorted whole: ranges of 2 and 3 by their steps worked out once and for all, of 4 to 6 by
// a sorting network and the table of the offsets their pattern writes, of 7 and 8 distinct
// values likewise by their order; the check for a range of one value, which no level of the
// steps writes; and the partition of ranges of 9 to 12 from the table of their choices. Part of a
// way's code: included by a way's source, after partition.hpp.

#include <utility>

#include "store.hpp"
#include "write_tables.hpp"

namespace simulation::sort::SIMULATION_SORT_WAY {

// True when a long range lo..hi holds one value, compared by the widest blocks of its way's words.
// In a call of its own: inline, a way's vectors would widen the frame of every level of the long
// recursion.
SIMULATION_NOINLINE bool long_range_holds_one_value(Position lo, Position hi) {
  return !words::any_differs<words::differs_block>(lo, hi, *lo);
}

// True when lo..hi holds one value, at least four elements. The steps neither move nor write any
// element of such a range at any level of the recursion, so it can be left as it is. A long
// range (by_words) is scanned by its way's widest blocks; a short one four elements at a time,
// inline, where vectors cost its code more than they save.
template <Pace pace>
SIMULATION_ALWAYS_INLINE bool holds_one_value(Position lo, Position hi) {
  SIMULATION_ASSERT(hi - lo >= 3);
  const std::int32_t v = *lo;
  if (*hi != v || lo[(hi - lo) / 2] != v) return false;
  if constexpr (pace == Pace::by_words) {
    return long_range_holds_one_value(lo, hi);
  } else {
    return !words::any_differs<words::differs_four>(lo, hi, v);
  }
}

// A range of two: the partition's steps come down to exchanging an inverted pair.
SIMULATION_ALWAYS_INLINE void sort_two(Position d, Scratch& scratch) {
  const std::int32_t a = d[0];
  const std::int32_t b = d[1];
  write_if(b < a, d, scratch, b);
  write_if(b < a, d + 1, scratch, a);
}

// 1 when b holds, 0 otherwise.
SIMULATION_ALWAYS_INLINE constexpr unsigned bit(bool b) {
  return b ? 1U : 0U;
}

// A range of three, a p c with p in the middle, as the steps sort it: one partition, then the
// pair left on one side. Each position gets its final value, and is written exactly when the
// steps write it. With a > p: the first and last (3a), and the middle as well when c > p too
// (3b). With a <= p and c < p: the middle and last (5a), and the first as well when c < a (the
// pair a c). Otherwise nothing.
SIMULATION_ALWAYS_INLINE void sort_three(Position d, Scratch& scratch) {
  const std::int32_t a = d[0];
  const std::int32_t p = d[1];
  const std::int32_t c = d[2];
  std::int32_t first = a, middle = p, last = c;
  order(first, last), order(first, middle), order(middle, last);
  // The conditions as bits, combined bitwise: each && or || would be a branch.
  const unsigned a_greater = bit(a > p);
  const unsigned c_smaller = bit(c < p);
  write_if((a_greater | (c_smaller & bit(c < a))) != 0, d, scratch, first);
  write_if(((a_greater & bit(c > p)) | (~a_greater & c_smaller)) != 0, d + 1, scratch, middle);
  write_if((a_greater | c_smaller) != 0, d + 2, scratch, last);
}

// Sorting networks: fixed sequences of pairs of places to put in order, for 4 to 8 values.
using Pair = std::pair<int, int>;
template <int n>
constexpr auto network_of() {
  if constexpr (n == 4) {
    return std::array<Pair, 5>{{{0, 1}, {2, 3}, {0, 2}, {1, 3}, {1, 2}}};
  } else if constexpr (n == 5) {
    return std::array<Pair, 9>{
        {{0, 1}, {3, 4}, {2, 4}, {2, 3}, {0, 3}, {0, 2}, {1, 4}, {1, 3}, {1, 2}}};
  } else if constexpr (n == 6) {
    return std::array<Pair, 12>{{{1, 2},
                                 {4, 5},
                                 {0, 2},
                                 {3, 5},
                                 {0, 1},
                                 {3, 4},
                                 {2, 5},
                                 {0, 3},
                                 {1, 4},
                                 {2, 4},
                                 {1, 3},
                                 {2, 3}}};
  } else if constexpr (n == 7) {
    return std::array<Pair, 16>{{{0, 6},
                                 {2, 3},
                                 {4, 5},
                                 {0, 2},
                                 {1, 4},
                                 {3, 6},
                                 {0, 1},
                                 {2, 5},
                                 {3, 4},
                                 {1, 2},
                                 {4, 6},
                                 {2, 3},
                                 {4, 5},
                                 {1, 2},
                                 {3, 4},
                                 {5, 6}}};
  } else {
    static_assert(n == 8);
    return std::array<Pair, 19>{{{0, 2},
                                 {1, 3},
                                 {4, 6},
                                 {5, 7},
                                 {0, 4},
                                 {1, 5},
                                 {2, 6},
                                 {3, 7},
                                 {0, 1},
                                 {2, 3},
                                 {4, 5},
                                 {6, 7},
                                 {2, 4},
                                 {3, 5},
                                 {1, 4},
                                 {3, 6},
                                 {1, 2},
                                 {3, 4},
                                 {5, 6}}};
  }
}
template <int n>
constexpr auto network = network_of<n>();

template <int n, std::size_t... q, std::size_t... t>
SIMULATION_ALWAYS_INLINE void sort_whole(Position d, unsigned mask, Scratch& scratch,
                                         std::index_sequence<q...>, std::index_sequence<t...>) {
  // Every index a constant, so that the values stay in registers, not in an array that would
  // cost a hardened build's recursion a canary.
  std::array<std::int32_t, n> v{d[t]...};
  (order(v[network<n>[q].first], v[network<n>[q].second]), ...);
  (write_if(((mask >> t) & 1U) != 0, d + t, scratch, v[t]), ...);
}

// The n values from d sorted whole. Their steps end with the values in order whatever the
// recursion did on the way, so the values come from the network; the positions they write
// depend only on the values' pattern or order, so the table's mask tells which, and the stores
// the steps do not make go to the scratch.
template <int n>
SIMULATION_ALWAYS_INLINE void sort_whole(Position d, unsigned mask, Scratch& scratch) {
  sort_whole<n>(d, mask, scratch, std::make_index_sequence<network<n>.size()>{},
                std::make_index_sequence<n>{});
}

template <int n>
SIMULATION_ALWAYS_INLINE void sort_by_pattern(Position d, Scratch& scratch) {
  const std::size_t pattern = ranks::pattern_index<n>(d);
  const unsigned mask = n == 4   ? write_tables.four[pattern]
                        : n == 5 ? write_tables.five[pattern]
                                 : write_tables.six[pattern];
  sort_whole<n>(d, mask, scratch);
}

// Ranges of 7 and 8 as above when their values are distinct; false, with nothing written, when
// two of them are equal.
template <int n>
SIMULATION_ALWAYS_INLINE bool sort_by_order(Position d, Scratch& scratch) {
  bool distinct = false;
  const std::size_t index = ranks::order_index<n>(d, distinct);
  if (!distinct) return false;
  sort_whole<n>(d, n == 7 ? write_tables.seven[index] : write_tables.eight[index], scratch);
  return true;
}

// lo..hi of 7 or 8 elements sorted whole when they are distinct; false otherwise.
SIMULATION_ALWAYS_INLINE bool sorted_if_distinct(Position lo, Position hi, Scratch& scratch) {
  SIMULATION_ASSERT(hi - lo == shortest_by_order - 1 || hi - lo == shortest_by_order);
  return hi - lo == shortest_by_order - 1 ? sort_by_order<7>(lo, scratch)
                                          : sort_by_order<8>(lo, scratch);
}

// lo..hi with at most longest_by_pattern elements, sorted whole. The length chosen by a chain of
// tests: a jump table's indirect jump on it was mispredicted about three times a trial of 23 draws.
SIMULATION_ALWAYS_INLINE void sort_few(Position lo, Position hi, Scratch& scratch) {
  SIMULATION_ASSERT(hi - lo <= span_of(longest_by_pattern));
  const std::ptrdiff_t span = hi - lo;
  if (span >= 3) {
    if (span == 3) {
      sort_by_pattern<4>(lo, scratch);
    } else if (span == 4) {
      sort_by_pattern<5>(lo, scratch);
    } else {
      sort_by_pattern<6>(lo, scratch);
    }
  } else if (span == 2) {
    sort_three(lo, scratch);
  } else if (span == 1) {
    sort_two(lo, scratch);
  }
}

// One partition of a range of shortest_by_choice to longest_by_choice elements as its table
// entry gives it: every value read first, then each to its place, the positions the steps do not
// write going to the scratch.
template <std::size_t... q>
SIMULATION_ALWAYS_INLINE void partition_as(Position lo, std::uint64_t entry, Scratch& scratch,
                                           std::index_sequence<q...>) {
  constexpr std::uint64_t place = (std::uint64_t{1} << partition_place_bits) - 1;
  const auto written = [entry](std::size_t at) {
    return static_cast<std::ptrdiff_t>((entry >> (partition_written_shift + at)) & 1U);
  };
  const std::array<std::int32_t, sizeof...(q)> v{
      lo[(entry >> (partition_place_bits * q)) & place]...};
  // A position not written is taken as lo's, so that none past a shorter range is formed.
  (write_if(written(q) != 0, lo + static_cast<std::ptrdiff_t>(q) * written(q), scratch, v[q]), ...);
}

// The partition of lo..hi, hi > lo, for ranges not long enough to go by words. A range of
// shortest_by_choice to longest_by_choice elements in which only the pivot equals the pivot
// value takes its table's entry for the choice of its greater elements: the steps' moves and
// writes depend on nothing else there. Others take the steps. Returns the pivot's final place.
SIMULATION_ALWAYS_INLINE Position partition_short(Position lo, Position hi, Scratch& scratch) {
  SIMULATION_ASSERT(hi > lo && !goes_by_words(lo, hi));
  const auto n = static_cast<int>(hi - lo + 1);
  if (n >= shortest_by_choice && n <= longest_by_choice) {
    const int pivot = (n - 1) / 2;
    std::uint32_t smaller = 0;
    const std::uint32_t greater = ranks::sides_of(lo, n, lo[pivot], smaller);
    if ((greater | smaller | 1U << pivot) == (1U << n) - 1) {
      const std::uint64_t entry = write_tables.partitions[choice_index(n, pivot, greater)];
      partition_as(lo, entry, scratch, std::make_index_sequence<longest_by_choice>{});
      return lo + static_cast<std::ptrdiff_t>(entry >> partition_pivot_shift);
    }
  }
  return partition_range<Pace::by_steps>(lo, hi, scratch);
}

}  // namespace simulation::sort::SIMULATION_SORT_WAY
