// SPDX-License-Identifier: MIT
#include "simulation/judging.hpp"

#include <algorithm>
#include <array>
#include <bit>

#include "comparison_bits.hpp"
#include "compiler.hpp"
#include "conditional_move.hpp"
#include "distinct_range.hpp"
#include "partition.hpp"
#include "range_pattern.hpp"
#include "short_range_table.hpp"

// The sort is built a second time for x86-64 processors with AVX2, BMI1, BMI2, POPCNT and FMA
// (most made since 2013), and the processor picks which at run time: the same code, which the
// compiler then makes of fewer instructions (three-operand forms, tzcnt, blsr, andn).
#if defined(SIMULATION_X86_AT_RUN_TIME)
#define SIMULATION_NEWER_X86 1
// And a third time for those that also have AVX-512 (F, BW, DQ and VL): the same code, whose long
// partitions compare sixteen elements with the pivot at once, into a mask.
#define SIMULATION_AVX512 1
#define SIMULATION_NEWER_X86_TARGET __attribute__((target("avx2,bmi,bmi2,popcnt,fma")))
#endif

// A build for the tests defines SIMULATION_PROBES to see every store the sort makes.
#if defined(SIMULATION_PROBES)
#include "probes.hpp"
#define SIMULATION_PROBE_STORE(position) probes::stored(position)
#else
#define SIMULATION_PROBE_STORE(position) static_cast<void>(0)
#endif

namespace simulation {
namespace {

// Words that take the stores a step does not make, so that no position of the buffer is ever
// written that the steps would not write, and no store waits on a branch: every comparison
// with the pivot is a coin toss on random draws, and a branch on it would be mispredicted half
// of the time. One scratch serves a whole sort: it lives in the frame of the call that starts
// the sort, so the recursion's own frames hold no array, and a hardened build's stack protector
// checks its canary once per sort rather than at every level.
using Scratch = std::array<std::int32_t, 3>;

// One store through a target that is either the buffer or the scratch; `made` tells which.
SIMULATION_ALWAYS_INLINE void put(bool made, std::int32_t* at, std::int32_t v) {
  if (made) SIMULATION_PROBE_STORE(at);
  *at = v;
}

SIMULATION_ALWAYS_INLINE void store_if(bool c, std::int32_t* at, Scratch& scratch, std::int32_t v) {
  put(c, choose(c, at, scratch.data()), v);
}

// The cursors of one partition: i, j and k of the steps, as pointers into draws; with its
// comparisons by AVX-512 where `avx512` holds.
template <bool avx512>
struct CursorsOf {
  std::int32_t* i;
  std::int32_t* j;
  std::int32_t* k;
  Scratch& scratch;
  std::int32_t* lo;  // the range's first and last positions, the bounds of what may be read
  std::int32_t* hi;

  // Words of comparisons with p of count elements from `at`, upwards or downwards, each told
  // how far the range lets it read.
  SIMULATION_ALWAYS_INLINE std::uint64_t greater_up(const std::int32_t* at, int count,
                                                    std::int32_t p) const {
    return compare<bits::Test::greater, bits::Way::up>(at, count, hi - at + 1, p);
  }
  SIMULATION_ALWAYS_INLINE std::uint64_t smaller_up(const std::int32_t* at, int count,
                                                    std::int32_t p) const {
    return compare<bits::Test::smaller, bits::Way::up>(at, count, hi - at + 1, p);
  }
  SIMULATION_ALWAYS_INLINE std::uint64_t at_most_down(const std::int32_t* at, int count,
                                                      std::int32_t p) const {
    return ~compare<bits::Test::greater, bits::Way::down>(at, count, at - lo + 1, p) &
           bits::lowest(count);
  }

 private:
  template <bits::Test test, bits::Way way>
  SIMULATION_ALWAYS_INLINE static std::uint64_t compare(const std::int32_t* at, int count,
                                                        std::ptrdiff_t readable, std::int32_t p) {
#if defined(SIMULATION_AVX512)
    if constexpr (avx512) return bits::compare_avx512<test, way>(at, count, p);
#endif
    return bits::compare<test, way>(at, count, readable, p);
  }
};

// Phase 1 while j is right of the pivot: a greater value x at i is exchanged with the one at j,
// which is examined next (step 3a); a value at most p moves i on (3c). The values that may come
// next, at i + 1 and at j, are read ahead, so that no step waits for a read that depends on the
// step before it. True when j came down to the pivot, false when i reached it; x is then the
// value at i. Each way out returns its own answer, so that the compiler goes on from there to
// the phase that follows it, rather than testing again which one it was.
template <typename Cursors>
SIMULATION_ALWAYS_INLINE bool exchange_with_right_end(Cursors& c, std::int32_t p, std::int32_t& x) {
  x = *c.i;
  if (!(c.i < c.k)) return false;
  if (!(c.j > c.k)) return true;
  std::int32_t right = *c.j;
  std::int32_t left = c.i[1];  // i < k: inside the range
  for (;;) {
    const bool greater = x > p;
    const std::int32_t right_after = c.j[-1];  // j - 1 >= k
    const std::int32_t left_after = c.i[2];    // i + 2 <= k + 1 <= j
    std::int32_t* at_i = c.scratch.data();
    std::int32_t* at_j = c.scratch.data();
    std::int32_t* next_i = c.i + 1;
    std::int32_t* next_j = c.j;
    move_if(greater, at_i, c.i, at_j, c.j, next_i, c.i, next_j, c.j - 1);
    put(greater, at_i, right);
    put(greater, at_j, x);
    std::int32_t next_x = left;
    std::int32_t next_left = left_after;
    std::int32_t next_right = right;
    move_if(greater, next_x, right, next_left, left, next_right, right_after);
    x = next_x;
    left = next_left;
    right = next_right;
    c.i = next_i;
    c.j = next_j;
    if (!(c.i < c.k)) return false;
    if (!(c.j > c.k)) return true;
  }
}

// Ranges at least this long take their phases a word of comparisons at a time: below it the
// words cost more than the branch-free steps.
constexpr std::ptrdiff_t long_range = 32;

// Where the trades of a pair of words ended: the last greater value's position on the left,
// the last value at most p on the right, and whether the left word ran out first.
struct Trades {
  std::int32_t* left;
  std::int32_t* end;
  bool left_used_up;
};

// The trades of a pair of words: the r-th greater value read up from `from` (bits `greater`) and
// the r-th value at most p read down from `top` (bits `at_most`) trade places, each greater
// value but the first going to where the trade before it ended, for as long as both words
// last. The caller has read the first greater value, which goes elsewhere.
SIMULATION_ALWAYS_INLINE Trades trade_places(std::int32_t* from, std::int32_t* top,
                                             std::uint64_t greater, std::uint64_t at_most) {
  std::int32_t* left = from + std::countr_zero(greater);
  std::int32_t* end = top - std::countr_zero(at_most);
  put(true, left, *end);
  for (;;) {
    greater &= greater - 1;
    at_most &= at_most - 1;
    if (greater == 0 || at_most == 0) break;
    std::int32_t* const next_left = from + std::countr_zero(greater);
    std::int32_t* const next_end = top - std::countr_zero(at_most);
    // The place just below the last trade's end holds that end's value, already moved left.
    put(true, end, *next_left);
    put(true, next_left, *next_end);
    left = next_left;
    end = next_end;
  }
  return {left, end, greater == 0};
}

// The moves that a word of exchanges ends with: the right end's values from `end` up to j each
// one place towards the pivot, the first greater left value to j, and j on to just below end.
template <typename Cursors>
SIMULATION_ALWAYS_INLINE void close_exchanges(Cursors& c, std::int32_t* end, std::int32_t first) {
  for (std::int32_t* at = end; at < c.j; ++at) put(true, at, at[1]);
  put(true, c.j, first);
  c.j = end - 1;
}

// Phase 1 while j is right of the pivot, for as long as whole exchanges fit in the next words of
// the left and the right stream. Each greater value at i starts an exchange (3a) that runs down
// the right end past its greater values to the first one at most p, which ends at i; every value
// at most p on the left stays (3c). So the r-th greater left value and the r-th right value at
// most p trade places, except that the right values greater than p each move one place towards
// the pivot, and the left value goes to where the exchange began. The comparisons come first,
// as bits; the moves follow from them, and write exactly where the steps write.
template <typename Cursors>
SIMULATION_ALWAYS_INLINE void exchange_by_words(Cursors& c, std::int32_t p) {
  while (c.i < c.k && c.j > c.k) {
    const int left_count = static_cast<int>(std::min<std::ptrdiff_t>(bits::word, c.k - c.i));
    const int right_count = static_cast<int>(std::min<std::ptrdiff_t>(bits::word, c.j - c.k));
    const std::uint64_t greater = c.greater_up(c.i, left_count, p);
    const std::uint64_t at_most = c.at_most_down(c.j, right_count, p);
    if (greater == 0) {
      c.i += left_count;
      continue;
    }
    if (at_most == 0) {
      // Every value of the right word is greater: the next exchange runs down through all of
      // it, each value one place towards the pivot, the greater left value to j, and the last
      // value of the word to i, to be examined next.
      std::int32_t* const left = c.i + std::countr_zero(greater);
      std::int32_t* const bottom = c.j - (right_count - 1);
      const std::int32_t x = *left;
      put(true, left, *bottom);
      c.i = left;
      close_exchanges(c, bottom, x);
      continue;
    }
    const std::int32_t first = c.i[std::countr_zero(greater)];
    const Trades trades = trade_places(c.i, c.j, greater, at_most);
    // Once the left word has no greater value left, its other values stay where they are.
    c.i = trades.left_used_up ? c.i + left_count : trades.left + 1;
    close_exchanges(c, trades.end, first);
  }
}

// Phase 1 once j has come down to the pivot. A greater x at i moves just right of the pivot, the
// pivot one place left and the element left of it to i (step 3b). From then on j stays just right
// of the pivot, on a value known to be greater: a later greater x is exchanged with it (3a), and
// that value, compared again by the steps, at once takes the same way past the pivot (3b). Both
// moves are made in one go; the positions written and the values left there are the steps' own.
template <typename Cursors>
SIMULATION_ALWAYS_INLINE void move_past_pivot(Cursors& c, std::int32_t p, std::int32_t x) {
  // The values at j, at k - 1 and at i + 1, read ahead as in the phase before.
  std::int32_t above = *c.j;
  std::int32_t below = c.k[-1];
  std::int32_t left = c.i[1];
  do {
    const bool greater = x > p;
    const bool exchanged_first = c.j > c.k;
    const bool reaches_i = c.k - 1 == c.i;  // the pivot lands on i: x and p trade places
    const bool fills_i = greater && !reaches_i;
    const std::int32_t moving = choose(exchanged_first, above, x);
    const std::int32_t left_after = c.i[2];  // i + 2 <= k + 1, and k < hi here
    const std::int32_t below_after = *choose(reaches_i, c.k - 1, c.k - 2);
    // k - 1, k and j (k or k + 1) through one target; j ends just right of the pivot.
    std::int32_t* around = c.scratch.data();
    std::int32_t* next_k = c.k;
    std::int32_t* next_j = c.j;
    move_if(greater, around, c.k - 1, next_k, c.k - 1, next_j, c.k);
    put(greater, around + 1 + static_cast<std::ptrdiff_t>(exchanged_first), x);
    put(greater, around + 1, moving);
    put(greater, around, p);
    std::int32_t* at_i = c.scratch.data();
    std::int32_t* next_i = c.i + 1;
    move_if(fills_i, at_i, c.i, next_i, c.i);
    put(fills_i, at_i, below);
    x = choose(fills_i, below, left);
    std::int32_t next_above = above;
    std::int32_t next_below = below;
    std::int32_t next_left = left_after;
    move_if(greater, next_above, moving, next_below, below_after, next_left, left);
    above = next_above;
    below = next_below;
    left = next_left;
    c.i = next_i;
    c.j = next_j;
    c.k = next_k;
  } while (c.i < c.k);
}

// The moves past the pivot that a word of them ends with: the values from `end` up to the
// pivot each one place up, the first greater value of the word just right of j where j had
// moved on from the pivot, the value that stays just right of the pivot, and the pivot at end.
template <typename Cursors>
SIMULATION_ALWAYS_INLINE void close_past_pivot(Cursors& c, std::int32_t* end, std::int32_t first,
                                               std::int32_t carry, bool carried, std::int32_t p) {
  std::int32_t* const pivot = c.k;
  for (std::int32_t* at = pivot; at > end; --at) put(true, at, at[-1]);
  if (carried) put(true, pivot + 1, first);
  put(true, end + 1, carry);
  put(true, end, p);
  c.k = end;
  c.j = end + 1;
}

// The rest of phase 1 once j has come down to the pivot, when what is left to examine fits in
// one word: as by words below, with the end where the two ways of reading meet. The r-th
// greater value read up from i and the r-th value at most p read down from the pivot trade
// places while the first stands below the second; a greater value read up past the last such
// place starts the run that ends the phase, every value from it up being greater.
template <typename Cursors>
SIMULATION_ALWAYS_INLINE void finish_past_pivot(Cursors& c, std::int32_t p) {
  const int count = static_cast<int>(c.k - c.i);
  std::uint64_t greater = c.greater_up(c.i, count, p);
  if (greater == 0) {
    c.i = c.k;
    return;
  }
  std::int32_t* const pivot = c.k;
  std::uint64_t at_most = c.at_most_down(pivot - 1, count, p);
  std::int32_t* left = c.i + std::countr_zero(greater);
  const std::int32_t first = *left;
  const bool carried = c.j > pivot;
  const std::int32_t carry = carried ? pivot[1] : first;
  std::int32_t* end = pivot;
  bool exchanged = false;
  while (at_most != 0) {
    std::int32_t* const next_end = pivot - 1 - std::countr_zero(at_most);
    if (left >= next_end) break;
    if (exchanged) put(true, end, *left);
    put(true, left, *next_end);
    exchanged = true;
    end = next_end;
    at_most &= at_most - 1;
    greater &= greater - 1;
    if (greater == 0) break;
    left = c.i + std::countr_zero(greater);
  }
  if (greater != 0 && left < end) {
    // The last run: it goes where the last exchange began, and the pivot ends where it stood.
    if (exchanged) put(true, end, *left);
    end = left;
  }
  c.i = end;
  close_past_pivot(c, end, first, carry, carried, p);
}

// Phase 1 once j has come down to the pivot, to its end, by words as above. Every greater value
// moves past the pivot: the first that ever did stays just right of it, each later one takes the
// place the first left, and the pivot moves one place left for each. So the values read down
// from the pivot each move one place up, with the greater left values where a run down ended,
// and the r-th greater left value and the r-th value at most p down from the pivot trade places.
// While the left part not yet examined holds two words that cannot meet, one read up from i and
// the other down from just left of the pivot, they go a pair at a time; the last word finishes.
template <typename Cursors>
SIMULATION_ALWAYS_INLINE void move_past_pivot_by_words(Cursors& c, std::int32_t p) {
  while (c.k - c.i > bits::word) {
    const std::ptrdiff_t unexamined = c.k - c.i;
    const int left_count = static_cast<int>(std::min<std::ptrdiff_t>(bits::word, unexamined / 2));
    const int right_count =
        static_cast<int>(std::min<std::ptrdiff_t>(bits::word, unexamined - left_count));
    std::int32_t* const pivot = c.k;
    const std::uint64_t greater = c.greater_up(c.i, left_count, p);
    const std::uint64_t at_most = c.at_most_down(pivot - 1, right_count, p);
    if (greater == 0) {
      c.i += left_count;
      continue;
    }
    std::int32_t* const left = c.i + std::countr_zero(greater);
    const std::int32_t first = *left;
    // The value that stays just right of the pivot: the one already there, past j, or else
    // the first greater value of this word.
    const bool carried = c.j > pivot;
    const std::int32_t carry = carried ? pivot[1] : first;
    if (at_most == 0) {
      // Every value read down is greater: they all move past the pivot but the last, which
      // comes to i, to be examined next.
      std::int32_t* const end = pivot - right_count;
      put(true, left, *end);
      c.i = left;
      close_past_pivot(c, end, first, carry, carried, p);
      continue;
    }
    const Trades trades = trade_places(c.i, pivot - 1, greater, at_most);
    c.i = trades.left_used_up ? c.i + left_count : trades.left + 1;
    close_past_pivot(c, trades.end, first, carry, carried, p);
  }
  finish_past_pivot(c, p);
}

// Phase 2: the elements right of the pivot that phase 1 never fetched. A smaller y at i goes
// to the pivot's place, the pivot one place right and the element there to i (step 5a). That
// element is at least p, or is p itself, so the step after it only moves i on (5b): both are
// taken together, and i moves on at every element. The pivot that each such step writes just
// right of the new place is written over by the next one there, so only the last is stored.
template <typename Cursors>
SIMULATION_ALWAYS_INLINE void bring_smaller_left(Cursors& c, std::int32_t p) {
  bool moved = false;
  for (; c.i <= c.j; ++c.i) {
    const std::int32_t y = *c.i;
    const bool smaller = y < p;
    const std::int32_t z = c.k[1];
    std::int32_t* pivot = c.scratch.data();
    std::int32_t* at_i = c.scratch.data();
    std::int32_t* next_k = c.k;
    move_if(smaller, pivot, c.k, at_i, c.i, next_k, c.k + 1);
    put(smaller, pivot, y);
    put(smaller, at_i, z);
    moved |= smaller;
    c.k = next_k;
  }
  store_if(moved, c.k, c.scratch, p);
}

// Phase 2 as above, for ranges of at least long_range: only the smaller values take a step
// that writes, and a word of comparisons tells where they stand.
template <typename Cursors>
SIMULATION_ALWAYS_INLINE void bring_smaller_left_by_words(Cursors& c, std::int32_t p) {
  while (c.i <= c.j) {
    const int count = static_cast<int>(std::min<std::ptrdiff_t>(bits::word, c.j - c.i + 1));
    std::uint64_t smaller = c.smaller_up(c.i, count, p);
    if (smaller != 0) {
      for (; smaller != 0; smaller &= smaller - 1) {
        std::int32_t* const at = c.i + std::countr_zero(smaller);
        const std::int32_t y = *at;
        const std::int32_t z = c.k[1];
        put(true, c.k, y);
        put(true, at, z);
        ++c.k;
      }
      put(true, c.k, p);  // as above, only the last pivot is stored
    }
    c.i += count;
  }
}

// The partition's steps, inlined into the sort's loops; by words when the range is long
// (precondition: hi - lo >= long_range - 1 exactly when by_words).
template <bool by_words, bool avx512 = false>
SIMULATION_ALWAYS_INLINE std::int32_t partition_range(std::int32_t lo, std::int32_t hi,
                                                      std::int32_t* draws, Scratch& scratch) {
  // (lo + hi) / 2 for lo >= 0, without forming a sum that could overflow.
  CursorsOf<avx512> c{draws + lo, draws + hi, draws + lo + (hi - lo) / 2,
                      scratch,    draws + lo, draws + hi};
  const std::int32_t p = *c.k;
  if constexpr (by_words) exchange_by_words(c, p);
  std::int32_t x;
  if (exchange_with_right_end(c, p, x)) {
    // j came down to the pivot first. Every element right of the pivot is then greater than p,
    // so phase 2 has at most one step left, which writes nothing.
    if constexpr (by_words) {
      move_past_pivot_by_words(c, p);
    } else {
      move_past_pivot(c, p, x);
    }
  } else {
    // In a range of two the element after the pivot has not been compared yet.
    if (hi - lo != 1) ++c.i;
    if constexpr (by_words) {
      bring_smaller_left_by_words(c, p);
    } else {
      bring_smaller_left(c, p);
    }
  }
  return static_cast<std::int32_t>(c.k - draws);
}

// True when draws[lo..hi] is long enough to go by words.
constexpr bool long_one(std::int32_t lo, std::int32_t hi) {
  return hi - lo >= long_range - 1;
}

SIMULATION_ALWAYS_INLINE std::int32_t partition(std::int32_t lo, std::int32_t hi,
                                                std::int32_t* draws, Scratch& scratch) {
  return long_one(lo, hi) ? partition_range<true>(lo, hi, draws, scratch)
                          : partition_range<false>(lo, hi, draws, scratch);
}

// True when one of the four elements from `at` differs from v.
SIMULATION_ALWAYS_INLINE bool four_differ(const std::int32_t* at, std::int32_t v) {
  std::uint32_t differ = 0;
  for (int u = 0; u < 4; ++u) differ |= static_cast<std::uint32_t>(at[u] ^ v);
  return differ != 0;
}

// True when draws[lo..hi] holds one value. The steps neither move nor write any element of such
// a range at any level of the recursion, so it can be left as it is.
SIMULATION_ALWAYS_INLINE bool holds_one_value(std::int32_t lo, std::int32_t hi,
                                              const std::int32_t* draws) {
  const std::int32_t v = draws[lo];
  if (draws[hi] != v || draws[lo + (hi - lo) / 2] != v) return false;
  // Blocks of four, the last one ending at hi, so that no loop of single elements ends at a
  // place that depends on the length. Precondition: at least four elements.
  for (std::int32_t t = lo; hi - t >= 4; t += 4)
    if (four_differ(draws + t, v)) return false;
  return !four_differ(draws + hi - 3, v);
}

// A range of two: the partition's steps come down to exchanging an inverted pair.
SIMULATION_ALWAYS_INLINE void sort_two(std::int32_t* d, Scratch& scratch) {
  const std::int32_t a = d[0];
  const std::int32_t b = d[1];
  store_if(b < a, d, scratch, b);
  store_if(b < a, d + 1, scratch, a);
}

// 1 when b holds, 0 otherwise.
constexpr unsigned bit(bool b) {
  return b ? 1U : 0U;
}

// A range of three, a p c with p in the middle, as the steps sort it: one partition, then the
// pair left on one side. Each position gets its final value, and is written exactly when the
// steps write it. With a > p: the first and last (3a), and the middle as well when c > p too
// (3b). With a <= p and c < p: the middle and last (5a), and the first as well when c < a (the
// pair a c). Otherwise nothing.
SIMULATION_ALWAYS_INLINE void sort_three(std::int32_t* d, Scratch& scratch) {
  const std::int32_t a = d[0];
  const std::int32_t p = d[1];
  const std::int32_t c = d[2];
  std::int32_t first = a, middle = p, last = c;
  order(first, last), order(first, middle), order(middle, last);
  // The conditions as bits, combined bitwise: each && or || would be a branch.
  const unsigned a_greater = bit(a > p);
  const unsigned c_smaller = bit(c < p);
  store_if((a_greater | (c_smaller & bit(c < a))) != 0, d, scratch, first);
  store_if(((a_greater & bit(c > p)) | (~a_greater & c_smaller)) != 0, d + 1, scratch, middle);
  store_if((a_greater | c_smaller) != 0, d + 2, scratch, last);
}

// Built as the program starts, before anything can sort: the positions that whole sorts of
// ranges of 4, 5 and 6 write, by pattern.
const short_range::Tables written_by_pattern;

// Stores the values to d[0], d[1], ... where the mask has its bit, the others to the scratch.
template <typename... V>
SIMULATION_ALWAYS_INLINE void store_masked(unsigned mask, std::int32_t* d, Scratch& scratch,
                                           V... v) {
  int q = 0;
  ((store_if(((mask >> q) & 1U) != 0, d + q, scratch, v), ++q), ...);
}

// Whole ranges of 4, 5 and 6 sorted at once. Their steps end with the values in order whatever
// the recursion did on the way, so the values come from a sorting network (a fixed sequence of
// pairs to order); which positions the steps write depends only on the pattern of order and
// ties, so a table tells, and the stores they do not make go to the scratch. The values stay in
// named registers rather than an array, which would cost a hardened build's recursion a canary.
SIMULATION_ALWAYS_INLINE void sort_four(std::int32_t* d, Scratch& scratch) {
  std::int32_t v0 = d[0], v1 = d[1], v2 = d[2], v3 = d[3];
  const unsigned mask = written_by_pattern.four[short_range::range_pattern<4>(d)];
  order(v0, v1), order(v2, v3), order(v0, v2), order(v1, v3), order(v1, v2);
  store_masked(mask, d, scratch, v0, v1, v2, v3);
}

SIMULATION_ALWAYS_INLINE void sort_five(std::int32_t* d, Scratch& scratch) {
  std::int32_t v0 = d[0], v1 = d[1], v2 = d[2], v3 = d[3], v4 = d[4];
  const unsigned mask = written_by_pattern.five[short_range::range_pattern<5>(d)];
  order(v0, v1), order(v3, v4), order(v2, v4), order(v2, v3), order(v0, v3);
  order(v0, v2), order(v1, v4), order(v1, v3), order(v1, v2);
  store_masked(mask, d, scratch, v0, v1, v2, v3, v4);
}

SIMULATION_ALWAYS_INLINE void sort_six(std::int32_t* d, Scratch& scratch) {
  std::int32_t v0 = d[0], v1 = d[1], v2 = d[2], v3 = d[3], v4 = d[4], v5 = d[5];
  const unsigned mask = written_by_pattern.six[short_range::range_pattern<6>(d)];
  order(v1, v2), order(v4, v5), order(v0, v2), order(v3, v5), order(v0, v1), order(v3, v4);
  order(v2, v5), order(v0, v3), order(v1, v4), order(v2, v4), order(v1, v3), order(v2, v3);
  store_masked(mask, d, scratch, v0, v1, v2, v3, v4, v5);
}

// Built as the program starts, like the table above: the positions that whole sorts of ranges
// of 7 and 8 distinct values write, by their order.
const distinct_range::Tables written_by_order{written_by_pattern};

// Whole ranges of 7 and 8 sorted at once when their values are distinct, as ranges of 4 to 6
// are; false, with nothing written, when two of them are equal.
SIMULATION_ALWAYS_INLINE bool sort_seven(std::int32_t* d, Scratch& scratch) {
  bool distinct = false;
  const std::size_t index = distinct_range::order_index<7>(d, distinct);
  if (!distinct) return false;
  std::int32_t v0 = d[0], v1 = d[1], v2 = d[2], v3 = d[3], v4 = d[4], v5 = d[5], v6 = d[6];
  const unsigned mask = written_by_order.seven[index];
  order(v0, v6), order(v2, v3), order(v4, v5);
  order(v0, v2), order(v1, v4), order(v3, v6);
  order(v0, v1), order(v2, v5), order(v3, v4);
  order(v1, v2), order(v4, v6);
  order(v2, v3), order(v4, v5);
  order(v1, v2), order(v3, v4), order(v5, v6);
  store_masked(mask, d, scratch, v0, v1, v2, v3, v4, v5, v6);
  return true;
}

SIMULATION_ALWAYS_INLINE bool sort_eight(std::int32_t* d, Scratch& scratch) {
  bool distinct = false;
  const std::size_t index = distinct_range::order_index<8>(d, distinct);
  if (!distinct) return false;
  std::int32_t v0 = d[0], v1 = d[1], v2 = d[2], v3 = d[3], v4 = d[4], v5 = d[5], v6 = d[6],
               v7 = d[7];
  const unsigned mask = written_by_order.eight[index];
  order(v0, v2), order(v1, v3), order(v4, v6), order(v5, v7);
  order(v0, v4), order(v1, v5), order(v2, v6), order(v3, v7);
  order(v0, v1), order(v2, v3), order(v4, v5), order(v6, v7);
  order(v2, v4), order(v3, v5);
  order(v1, v4), order(v3, v6);
  order(v1, v2), order(v3, v4), order(v5, v6);
  store_masked(mask, d, scratch, v0, v1, v2, v3, v4, v5, v6, v7);
  return true;
}

// draws[lo..hi] of 7 or 8 elements sorted whole when they are distinct; false otherwise.
SIMULATION_ALWAYS_INLINE bool sorted_if_distinct(std::int32_t lo, std::int32_t hi,
                                                 std::int32_t* draws, Scratch& scratch) {
  return hi - lo == 6 ? sort_seven(draws + lo, scratch) : sort_eight(draws + lo, scratch);
}

// draws[lo..hi] with at most short_range::longest elements, sorted whole.
SIMULATION_ALWAYS_INLINE void sort_short(std::int32_t lo, std::int32_t hi, std::int32_t* draws,
                                         Scratch& scratch) {
  std::int32_t* d = draws + lo;
  switch (hi - lo) {
    case 1:
      sort_two(d, scratch);
      break;
    case 2:
      sort_three(d, scratch);
      break;
    case 3:
      sort_four(d, scratch);
      break;
    case 4:
      sort_five(d, scratch);
      break;
    case 5:
      sort_six(d, scratch);
      break;
    default:  // one element or none: nothing to read or write
      break;
  }
}

// Ranges shorter than long_range, sorted apart from the long ones so that their code stays
// small: after each mispredicted branch on a side's size the processor fetches it again. Not
// inlined into its own recursive call, which only grows the code around the partition.
template <bool newer>
void sort_short_range(std::int32_t lo, std::int32_t hi, std::int32_t* draws, Scratch& scratch);

template <bool newer>
SIMULATION_ALWAYS_INLINE void sort_short_range_steps(std::int32_t lo, std::int32_t hi,
                                                     std::int32_t* draws, Scratch& scratch) {
  // The right side is sorted by this loop, after the left side's recursive call; short ranges,
  // on either side, are sorted whole without a call.
  while (hi - lo >= short_range::longest) {
    if (hi - lo < distinct_range::longest && sorted_if_distinct(lo, hi, draws, scratch)) return;
    if (holds_one_value(lo, hi, draws)) return;
    const std::int32_t k = partition_range<false>(lo, hi, draws, scratch);
    if (k - 1 - lo < short_range::longest) {
      sort_short(lo, k - 1, draws, scratch);
    } else {
      sort_short_range<newer>(lo, k - 1, draws, scratch);
    }
    lo = k + 1;
  }
  sort_short(lo, hi, draws, scratch);
}

// Ranges of any length: the long ones partitioned by words, the others as above.
template <SortWay way>
void sort_range(std::int32_t lo, std::int32_t hi, std::int32_t* draws, Scratch& scratch);

template <SortWay way>
SIMULATION_ALWAYS_INLINE void sort_range_steps(std::int32_t lo, std::int32_t hi,
                                               std::int32_t* draws, Scratch& scratch) {
  // The short ranges' code has no comparisons by words, so it is the same in the two newer ways.
  constexpr bool newer = way != SortWay::baseline;
  while (long_one(lo, hi)) {
    if (holds_one_value(lo, hi, draws)) return;
    const std::int32_t k = partition_range<true, way == SortWay::avx512>(lo, hi, draws, scratch);
    if (long_one(lo, k - 1)) {
      sort_range<way>(lo, k - 1, draws, scratch);
    } else {
      sort_short_range<newer>(lo, k - 1, draws, scratch);
    }
    lo = k + 1;
  }
  sort_short_range<newer>(lo, hi, draws, scratch);
}

template <>
SIMULATION_NOINLINE void sort_short_range<false>(std::int32_t lo, std::int32_t hi,
                                                 std::int32_t* draws, Scratch& scratch) {
  sort_short_range_steps<false>(lo, hi, draws, scratch);
}

template <>
SIMULATION_NOINLINE void sort_range<SortWay::baseline>(std::int32_t lo, std::int32_t hi,
                                                       std::int32_t* draws, Scratch& scratch) {
  sort_range_steps<SortWay::baseline>(lo, hi, draws, scratch);
}

#if defined(SIMULATION_NEWER_X86)
template <>
SIMULATION_NOINLINE SIMULATION_NEWER_X86_TARGET void sort_short_range<true>(std::int32_t lo,
                                                                            std::int32_t hi,
                                                                            std::int32_t* draws,
                                                                            Scratch& scratch) {
  sort_short_range_steps<true>(lo, hi, draws, scratch);
}

template <>
SIMULATION_NOINLINE SIMULATION_NEWER_X86_TARGET void sort_range<SortWay::newer_x86>(
    std::int32_t lo, std::int32_t hi, std::int32_t* draws, Scratch& scratch) {
  sort_range_steps<SortWay::newer_x86>(lo, hi, draws, scratch);
}

template <>
SIMULATION_NOINLINE SIMULATION_AVX512_TARGET void sort_range<SortWay::avx512>(std::int32_t lo,
                                                                              std::int32_t hi,
                                                                              std::int32_t* draws,
                                                                              Scratch& scratch) {
  sort_range_steps<SortWay::avx512>(lo, hi, draws, scratch);
}
#endif

bool newer_x86() {
#if defined(SIMULATION_NEWER_X86)
  static const bool available = [] {
    __builtin_cpu_init();
    return __builtin_cpu_supports("avx2") && __builtin_cpu_supports("bmi") &&
           __builtin_cpu_supports("bmi2") && __builtin_cpu_supports("popcnt") &&
           __builtin_cpu_supports("fma");
  }();
  return available;
#else
  return false;
#endif
}

bool avx512() {
#if defined(SIMULATION_AVX512)
  static const bool available = [] {
    __builtin_cpu_init();
    return newer_x86() && __builtin_cpu_supports("avx512f") && __builtin_cpu_supports("avx512bw") &&
           __builtin_cpu_supports("avx512dq") && __builtin_cpu_supports("avx512vl");
  }();
  return available;
#else
  return false;
#endif
}

}  // namespace

std::int32_t partition_draws(std::int32_t lo, std::int32_t hi, std::int32_t* draws) {
  Scratch scratch{};
  return partition(lo, hi, draws, scratch);
}

bool sort_way_available(SortWay way) {
  switch (way) {
    case SortWay::newer_x86:
      return newer_x86();
    case SortWay::avx512:
      return avx512();
    default:
      return true;
  }
}

void sort_draws_by(SortWay way, std::int32_t lo, std::int32_t hi, std::int32_t* draws) {
  if (hi <= lo) return;  // also where hi - lo would overflow
  Scratch scratch{};
#if defined(SIMULATION_NEWER_X86)
  if (way == SortWay::avx512) {
    sort_range<SortWay::avx512>(lo, hi, draws, scratch);
    return;
  }
  if (way == SortWay::newer_x86) {
    sort_range<SortWay::newer_x86>(lo, hi, draws, scratch);
    return;
  }
#endif
  static_cast<void>(way);
  sort_range<SortWay::baseline>(lo, hi, draws, scratch);
}

void sort_draws(std::int32_t lo, std::int32_t hi, std::int32_t* draws) {
  // The newest way the processor has; every way writes the same positions with the same values.
  static const SortWay newest = avx512()      ? SortWay::avx512
                                : newer_x86() ? SortWay::newer_x86
                                              : SortWay::baseline;
  sort_draws_by(newest, lo, hi, draws);
}

namespace {

// The scan as its steps run it: a run counts once a different value closes it, and the sentinel
// closes the last one.
bool scanned_longest_run_equals(std::int32_t Z, std::int32_t K, const std::int32_t* draws) {
  std::int32_t longest = 1;
  std::int32_t run_start = 0;
  for (std::int32_t i = 0; i < K; ++i) {
    if (draws[i + 1] != draws[i]) {
      const std::int32_t length = i + 1 - run_start;
      if (length > longest) longest = length;
      run_start = i + 1;
    }
  }
  return Z == longest;
}

enum class Pair { descends, equal };

template <Pair pair>
SIMULATION_ALWAYS_INLINE bool holds(std::int32_t a, std::int32_t b) {
  return pair == Pair::descends ? a > b : a == b;
}

// True when draws[i] and draws[i + offset] make the pair for some i below count. The tests do
// not wait on one another. With SSE2 they go four at a time, the last four ending at count: they
// may repeat some i, which changes nothing, and no loop of single tests ends at a place that
// depends on the count. Elsewhere compilers make vectors of the plain loop themselves.
template <Pair pair>
SIMULATION_ALWAYS_INLINE bool any_pair(std::int32_t count, std::int32_t offset,
                                       const std::int32_t* draws) {
  std::uint32_t any = 0;
#if defined(SIMULATION_SSE2)
  constexpr std::int32_t block = 4;
  if (count >= block) {
    const auto in_block = [draws, offset](std::int32_t i) {
      const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(draws + i));
      const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(draws + i + offset));
      return pair == Pair::descends ? _mm_cmpgt_epi32(a, b) : _mm_cmpeq_epi32(a, b);
    };
    __m128i found = _mm_setzero_si128();
    for (std::int32_t i = 0; count - i > block; i += block)
      found = _mm_or_si128(found, in_block(i));
    found = _mm_or_si128(found, in_block(count - block));
    return _mm_movemask_epi8(found) != 0;
  }
#endif
  for (std::int32_t i = 0; i < count; ++i)
    any |= static_cast<std::uint32_t>(holds<pair>(draws[i], draws[i + offset]));
  return any != 0;
}

// True when draws[0..K-1] is in non-decreasing order.
SIMULATION_ALWAYS_INLINE bool ascending(std::int32_t K, const std::int32_t* draws) {
  return !any_pair<Pair::descends>(K - 1, 1, draws);
}

// On sorted draws: true when a run of at least m equal values stands in draws[0..K-1], that is
// when some draws[i] equals draws[i + m - 1]. Precondition: 1 <= m <= K.
SIMULATION_ALWAYS_INLINE bool has_run(std::int32_t m, std::int32_t K, const std::int32_t* draws) {
  if (m == 1) return true;  // every element starts a run of one
  return any_pair<Pair::equal>(K - m + 1, m - 1, draws);
}

}  // namespace

bool max_run_equals(std::int32_t Z, std::int32_t K, const std::int32_t* draws) {
  if (K <= 0) return Z == 1;
  // A sorted trial whose last run the sentinel closes has every run closed, so its longest run
  // is Z exactly when a run of Z stands in it and no run of Z + 1 does: the scan's answer,
  // without a branch on each run's end. Any other buffer is scanned step by step.
  if (draws[K] == draws[K - 1] || !ascending(K, draws))
    return scanned_longest_run_equals(Z, K, draws);
  if (Z < 1 || Z > K) return false;
  return has_run(Z, K, draws) && !has_run(Z + 1, K, draws);
}

}  // namespace simulation
