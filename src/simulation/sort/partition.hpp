// SPDX-License-Identifier: MIT
// One level of the sort: the two-phase partition of a range around the value p at its middle
// position, branch-free one step at a time and, for long ranges, a word of comparisons at a time.
// Every store goes through write() (store.hpp). Part of a way's code: included by a way's source.
//
// The partition's cursors are i, j and k; the pivot value p stands at k throughout.
//
//   Phase 1, while i < k:             Phase 2, while i <= j:
//   lo    i      k      j      hi     lo      k      i      j      hi
//   [ <=p | ???? | p | ???? | >p ]    [ <=p | p | >=p | ???? | >p ]
//
// Phase 1 takes i up from lo. A value greater than p at i is exchanged with the one at j, which
// is examined next (step 3a); once j has come down to the pivot, it moves just right of the pivot
// instead and the pivot one place left (3b); a value at most p moves i on (3c). Between the
// phases i moves past the pivot, except in a range of two. Phase 2 takes i up to j: a value less
// than p goes to the pivot's place and the pivot one place right (5a); any other moves i on (5b).
// Afterwards [lo, k) holds values at most p and (k, hi] values at least p.

#include "../page_windows.hpp"
#include "store.hpp"
#include "word_bits.hpp"

namespace simulation::sort::SIMULATION_SORT_WAY {

using pages::word_span;

// The cursors of one partition as positions of the buffer, and the range's bounds, which bound
// what the words of comparisons and the shifts may reach. In a partition whose vector windows
// may reach past the pages of the sort's range (Windows::back_into_range), each word or shift near
// those pages' ends moves its windows back into the range; the others go straight at the
// elements.
template <Windows windows>
struct PageBounds {};

// In range: the pages of the sort's range.
template <>
struct PageBounds<Windows::back_into_range> {
  pages::RangePages range;
};

template <Windows windows>
struct Partition : PageBounds<windows> {
  Position i;
  Position j;
  Position k;
  Scratch& scratch;
  Position lo;
  Position hi;

  // Words of comparisons with p of count elements from `at`, upwards or downwards.
  SIMULATION_ALWAYS_INLINE std::uint64_t greater_up(Position at, int count, std::int32_t p) const {
    return up<Test::greater>(at, count, p);
  }
  SIMULATION_ALWAYS_INLINE std::uint64_t smaller_up(Position at, int count, std::int32_t p) const {
    return up<Test::smaller>(at, count, p);
  }
  SIMULATION_ALWAYS_INLINE std::uint64_t at_most_down(Position at, int count,
                                                      std::int32_t p) const {
    const std::ptrdiff_t readable = at - lo + 1;
    const std::uint64_t greater =
        leaves_the_pages(address(at) - word_span(count), address(at))
            ? words::compare<Test::greater, Reading::down, Windows::back_into_range>(at, count,
                                                                                     readable, p)
            : words::compare<Test::greater, Reading::down>(at, count, readable, p);
    return ~greater & lowest(count);
  }
  // The shifts of a run by one place: from `first` to `last` down, or up. Their windows reach a
  // vector's lanes past `last` at most; where that may leave the range's page, within the range
  // and each write's within a page.
  SIMULATION_ALWAYS_INLINE void shift_down(Position first, Position last) const {
    if (near_a_page_end(address(first), address(last) + shift_reach))
      moves::shift_down<Windows::back_into_range>(first, last, hi);
    else
      moves::shift_down<Windows::at_elements>(first, last, hi);
  }
  SIMULATION_ALWAYS_INLINE void shift_up(Position first, Position last) const {
    if (near_a_page_end(address(first), address(last) + shift_reach))
      moves::shift_up<Windows::back_into_range>(first, last, hi);
    else
      moves::shift_up<Windows::at_elements>(first, last, hi);
  }

 private:
  // How far a shift's windows may reach past the run, in bytes: one window.
  static constexpr std::uintptr_t shift_reach = pages::window_bytes;

  static std::uintptr_t address(Position at) { return reinterpret_cast<std::uintptr_t>(at); }

  // True, in range only, when the addresses from `low` to `high` may leave the pages of the
  // range.
  SIMULATION_ALWAYS_INLINE bool leaves_the_pages(std::uintptr_t low, std::uintptr_t high) const {
    if constexpr (windows == Windows::back_into_range) {
      return pages::leaves_the_pages(this->range, low, high);
    } else {
      return false;
    }
  }

  // True, in range only, when the addresses from `low` to `high` may leave the pages of the
  // range or cross a page boundary.
  SIMULATION_ALWAYS_INLINE bool near_a_page_end(std::uintptr_t low, std::uintptr_t high) const {
    if constexpr (windows == Windows::back_into_range) {
      return pages::near_a_page_end(this->range, low, high);
    } else {
      return false;
    }
  }

  template <Test test>
  SIMULATION_ALWAYS_INLINE std::uint64_t up(Position at, int count, std::int32_t p) const {
    const std::ptrdiff_t readable = hi - at + 1;
    return leaves_the_pages(address(at), address(at) + word_span(count))
               ? words::compare<test, Reading::up, Windows::back_into_range>(at, count, readable, p)
               : words::compare<test, Reading::up>(at, count, readable, p);
  }
};

// Phase 1 while j is right of the pivot: steps 3a and 3c. The values that may come next, at
// i + 1 and at j, are read ahead, so that no step waits for a read that depends on the step
// before it. True when j came down to the pivot, false when i reached it; x is then the value at
// i. Each way out returns its own answer, so that the compiler goes on from there to the phase
// that follows it, rather than testing again which one it was.
SIMULATION_ALWAYS_INLINE bool exchange_with_right_end(auto& c, std::int32_t p, std::int32_t& x) {
  x = *c.i;
  if (!(c.i < c.k)) return false;
  if (!(c.j > c.k)) return true;
  std::int32_t right = *c.j;
  SIMULATION_ASSERT(c.i < c.k && c.k < c.j);
  std::int32_t left = c.i[1];  // i < k: inside the range
  for (;;) {
    const bool greater = x > p;
    const std::int32_t right_after = c.j[-1];  // j - 1 >= k
    const std::int32_t left_after = c.i[2];    // i + 2 <= k + 1 <= j
    Position at_i = c.scratch.data();
    Position at_j = c.scratch.data();
    Position next_i = c.i + 1;
    Position next_j = c.j;
    move_if(greater, at_i, c.i, at_j, c.j, next_i, c.i, next_j, c.j - 1);
    write(greater, at_i, right);
    write(greater, at_j, x);
    choose_each(greater, choice(x, right, left), choice(left, left, left_after),
                choice(right, right_after, right));
    c.i = next_i;
    c.j = next_j;
    if (!(c.i < c.k)) return false;
    if (!(c.j > c.k)) return true;
  }
}

// Ranges at least this long take their phases a word of comparisons at a time: below it the
// words cost more than the branch-free steps. From 16 on, a word's bits beat the steps' moves
// in every way; a shorter range would not hold one vector's window.
constexpr std::ptrdiff_t by_words_from = 16;
static_assert(!words::windows_pass_the_elements || by_words_from >= pages::window_elements,
              "a window moved back into the range must fit in it");

// True when draws[lo..hi] is long enough to go by words.
SIMULATION_ALWAYS_INLINE constexpr bool goes_by_words(Position lo, Position hi) {
  return hi - lo >= by_words_from - 1;
}

// Where the trades of a pair of words ended: the last greater value's position on the left,
// the last value at most p on the right, and whether the left word ran out first.
struct Trades {
  Position left;
  Position right;
  bool left_used_up;
};

// The trades of a pair of words: the r-th greater value read up from `from` (bits `greater`) and
// the r-th value at most p read down from `top` (bits `at_most`) trade places, each greater
// value but the first going to where the trade before it ended, for as long as both words
// last. The caller has read the first greater value, which goes elsewhere.
SIMULATION_ALWAYS_INLINE Trades trade_places(Position from, Position top, std::uint64_t greater,
                                             std::uint64_t at_most) {
  Position left = from + std::countr_zero(greater);
  Position right = top - std::countr_zero(at_most);
  write_draw(left, *right);
  for (;;) {
    greater &= greater - 1;
    at_most &= at_most - 1;
    if (greater == 0 || at_most == 0) break;
    const Position next_left = from + std::countr_zero(greater);
    const Position next_right = top - std::countr_zero(at_most);
    // The place just below the last trade's right end holds its value, already moved left.
    write_draw(right, *next_left);
    write_draw(next_left, *next_right);
    left = next_left;
    right = next_right;
  }
  return {left, right, greater == 0};
}

// The moves that a word of exchanges ends with: the right end's values from `end` up to j each
// one place towards the pivot, the first greater left value to j, and j on to just below end.
SIMULATION_ALWAYS_INLINE void close_exchanges(auto& c, Position end, std::int32_t first) {
  c.shift_down(end, c.j);
  write_draw(c.j, first);
  c.j = end - 1;
}

// Phase 1 while j is right of the pivot, for as long as whole exchanges fit in the next words of
// the left and the right stream. Each greater value at i starts an exchange (3a) that runs down
// the right end past its greater values to the first one at most p, which ends at i; every value
// at most p on the left stays (3c). So the r-th greater left value and the r-th right value at
// most p trade places, except that the right values greater than p each move one place towards
// the pivot, and the left value goes to where the exchange began. The comparisons come first,
// as bits; the moves follow from them, and write exactly where the steps write.
SIMULATION_ALWAYS_INLINE void exchange_by_words(auto& c, std::int32_t p) {
  while (c.i < c.k && c.j > c.k) {
    const int left_count = static_cast<int>(std::min<std::ptrdiff_t>(elements_per_word, c.k - c.i));
    const int right_count =
        static_cast<int>(std::min<std::ptrdiff_t>(elements_per_word, c.j - c.k));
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
      const Position left = c.i + std::countr_zero(greater);
      const Position bottom = c.j - (right_count - 1);
      const std::int32_t x = *left;
      write_draw(left, *bottom);
      c.i = left;
      close_exchanges(c, bottom, x);
      continue;
    }
    const std::int32_t first = c.i[std::countr_zero(greater)];
    const Trades trades = trade_places(c.i, c.j, greater, at_most);
    // Once the left word has no greater value left, its other values stay where they are.
    c.i = trades.left_used_up ? c.i + left_count : trades.left + 1;
    close_exchanges(c, trades.right, first);
  }
}

// Phase 1 once j has come down to the pivot. A greater x at i moves just right of the pivot, the
// pivot one place left and the element left of it to i (step 3b). From then on j stays just right
// of the pivot, on a value known to be greater: a later greater x is exchanged with it (3a), and
// that value, compared again by the steps, at once takes the same way past the pivot (3b). Both
// moves are made in one go; the positions written and the values left there are the steps' own.
SIMULATION_ALWAYS_INLINE void move_past_pivot(auto& c, std::int32_t p, std::int32_t x) {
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
    Position around = c.scratch.data();
    Position next_k = c.k;
    Position next_j = c.j;
    move_if(greater, around, c.k - 1, next_k, c.k - 1, next_j, c.k);
    write(greater, around + 1 + static_cast<std::ptrdiff_t>(exchanged_first), x);
    write(greater, around + 1, moving);
    write(greater, around, p);
    Position at_i = c.scratch.data();
    Position next_i = c.i + 1;
    move_if(fills_i, at_i, c.i, next_i, c.i);
    write(fills_i, at_i, below);
    x = choose(fills_i, below, left);
    choose_each(greater, choice(above, moving, above), choice(below, below_after, below),
                choice(left, left, left_after));
    c.i = next_i;
    c.j = next_j;
    c.k = next_k;
  } while (c.i < c.k);
}

// The moves past the pivot that a word of them ends with: the values from `end` up to the
// pivot each one place up, the first greater value of the word just right of the pivot where j
// had moved on from it, the value that stays just right of the pivot, and the pivot at end.
SIMULATION_ALWAYS_INLINE void close_past_pivot(auto& c, Position end, std::int32_t first,
                                               std::int32_t right_of_pivot, bool j_was_past_pivot,
                                               std::int32_t p) {
  const Position pivot = c.k;
  c.shift_up(end, pivot);
  if (j_was_past_pivot) write_draw(pivot + 1, first);
  write_draw(end + 1, right_of_pivot);
  write_draw(end, p);
  c.k = end;
  c.j = end + 1;
}

// The rest of phase 1 once j has come down to the pivot, when what is left to examine fits in
// one word: as by words below, with the end where the two ways of reading meet. The r-th
// greater value read up from i and the r-th value at most p read down from the pivot trade
// places while the first stands below the second; a greater value read up past the last such
// place starts the run that ends the phase, every value from it up being greater.
SIMULATION_ALWAYS_INLINE void finish_past_pivot(auto& c, std::int32_t p) {
  const int count = static_cast<int>(c.k - c.i);
  std::uint64_t greater = c.greater_up(c.i, count, p);
  if (greater == 0) {
    c.i = c.k;
    return;
  }
  const Position pivot = c.k;
  std::uint64_t at_most = c.at_most_down(pivot - 1, count, p);
  Position left = c.i + std::countr_zero(greater);
  const std::int32_t first = *left;
  const bool j_was_past_pivot = c.j > pivot;
  const std::int32_t right_of_pivot = j_was_past_pivot ? pivot[1] : first;
  Position end = pivot;
  bool exchanged = false;
  while (at_most != 0) {
    const Position next_end = pivot - 1 - std::countr_zero(at_most);
    if (left >= next_end) break;
    if (exchanged) write_draw(end, *left);
    write_draw(left, *next_end);
    exchanged = true;
    end = next_end;
    at_most &= at_most - 1;
    greater &= greater - 1;
    if (greater == 0) break;
    left = c.i + std::countr_zero(greater);
  }
  if (greater != 0 && left < end) {
    // The last run: it goes where the last exchange began, and the pivot ends where it stood.
    if (exchanged) write_draw(end, *left);
    end = left;
  }
  c.i = end;
  close_past_pivot(c, end, first, right_of_pivot, j_was_past_pivot, p);
}

// Phase 1 once j has come down to the pivot, to its end, by words as above. Every greater value
// moves past the pivot: the first that ever did stays just right of it, each later one takes the
// place the first left, and the pivot moves one place left for each. So the values read down
// from the pivot each move one place up, with the greater left values where a run down ended,
// and the r-th greater left value and the r-th value at most p down from the pivot trade places.
// While the left part not yet examined holds two words that cannot meet, one read up from i and
// the other down from just left of the pivot, they go a pair at a time; the last word finishes.
SIMULATION_ALWAYS_INLINE void move_past_pivot_by_words(auto& c, std::int32_t p) {
  while (c.k - c.i > elements_per_word) {
    const std::ptrdiff_t unexamined = c.k - c.i;
    const int left_count =
        static_cast<int>(std::min<std::ptrdiff_t>(elements_per_word, unexamined / 2));
    const int right_count =
        static_cast<int>(std::min<std::ptrdiff_t>(elements_per_word, unexamined - left_count));
    const Position pivot = c.k;
    const std::uint64_t greater = c.greater_up(c.i, left_count, p);
    const std::uint64_t at_most = c.at_most_down(pivot - 1, right_count, p);
    if (greater == 0) {
      c.i += left_count;
      continue;
    }
    const Position left = c.i + std::countr_zero(greater);
    const std::int32_t first = *left;
    // The value that stays just right of the pivot: the one already there, past j, or else
    // the first greater value of this word.
    const bool j_was_past_pivot = c.j > pivot;
    const std::int32_t right_of_pivot = j_was_past_pivot ? pivot[1] : first;
    if (at_most == 0) {
      // Every value read down is greater: they all move past the pivot but the last, which
      // comes to i, to be examined next.
      const Position end = pivot - right_count;
      write_draw(left, *end);
      c.i = left;
      close_past_pivot(c, end, first, right_of_pivot, j_was_past_pivot, p);
      continue;
    }
    const Trades trades = trade_places(c.i, pivot - 1, greater, at_most);
    c.i = trades.left_used_up ? c.i + left_count : trades.left + 1;
    close_past_pivot(c, trades.right, first, right_of_pivot, j_was_past_pivot, p);
  }
  finish_past_pivot(c, p);
}

// Phase 2: the elements right of the pivot that phase 1 never fetched. A smaller y at i goes
// to the pivot's place, the pivot one place right and the element there to i (step 5a). That
// element is at least p, or is p itself, so the step after it only moves i on (5b): both are
// taken together, and i moves on at every element. The pivot that each such step writes just
// right of the new place is written over by the next one there, so only the last is stored.
SIMULATION_ALWAYS_INLINE void bring_smaller_left(auto& c, std::int32_t p) {
  bool moved = false;
  for (; c.i <= c.j; ++c.i) {
    const std::int32_t y = *c.i;
    const bool smaller = y < p;
    const std::int32_t z = c.k[1];
    Position pivot = c.scratch.data();
    Position at_i = c.scratch.data();
    Position next_k = c.k;
    move_if(smaller, pivot, c.k, at_i, c.i, next_k, c.k + 1);
    write(smaller, pivot, y);
    write(smaller, at_i, z);
    moved |= smaller;
    c.k = next_k;
  }
  write_if(moved, c.k, c.scratch, p);
}

// Phase 2 as above, for long ranges: only the smaller values take a step that writes, and a word
// of comparisons tells where they stand.
SIMULATION_ALWAYS_INLINE void bring_smaller_left_by_words(auto& c, std::int32_t p) {
  while (c.i <= c.j) {
    const int count = static_cast<int>(std::min<std::ptrdiff_t>(elements_per_word, c.j - c.i + 1));
    std::uint64_t smaller = c.smaller_up(c.i, count, p);
    if (smaller != 0) {
      for (; smaller != 0; smaller &= smaller - 1) {
        const Position at = c.i + std::countr_zero(smaller);
        const std::int32_t y = *at;
        const std::int32_t z = c.k[1];
        write_draw(c.k, y);
        write_draw(at, z);
        ++c.k;
      }
      write_draw(c.k, p);  // as above, only the last pivot is stored
    }
    c.i += count;
  }
}

// True when no window of the partition of lo..hi touches a page outside the sort's range.
SIMULATION_ALWAYS_INLINE bool reach_stays_in(const Scratch& scratch, Position lo, Position hi) {
  return pages::reach_stays_in(scratch.range, reinterpret_cast<std::uintptr_t>(lo),
                               reinterpret_cast<std::uintptr_t>(hi));
}

// The partition of lo..hi, hi > lo; at the pace of words exactly when goes_by_words(lo, hi).
// Returns the pivot's final position.
template <Pace pace, Windows windows = Windows::at_elements>
SIMULATION_ALWAYS_INLINE Position partition_range(Position lo, Position hi, Scratch& scratch) {
  SIMULATION_ASSERT(hi > lo);
  SIMULATION_ASSERT(goes_by_words(lo, hi) == (pace == Pace::by_words));
  // The middle position (lo + hi) / 2, without forming a sum that could overflow.
  Partition<windows> c{{}, lo, hi, lo + (hi - lo) / 2, scratch, lo, hi};
  if constexpr (windows == Windows::back_into_range) c.range = scratch.range;
  const std::int32_t p = *c.k;
  if constexpr (pace == Pace::by_words) exchange_by_words(c, p);
  std::int32_t x;
  if (exchange_with_right_end(c, p, x)) {
    // j came down to the pivot first. Every element right of the pivot is then greater than p,
    // so phase 2 has at most one step left, which writes nothing.
    if constexpr (pace == Pace::by_words) {
      move_past_pivot_by_words(c, p);
    } else {
      move_past_pivot(c, p, x);
    }
  } else {
    // In a range of two the element after the pivot has not been compared yet.
    if (hi - lo != 1) ++c.i;
    if constexpr (pace == Pace::by_words) {
      bring_smaller_left_by_words(c, p);
    } else {
      bring_smaller_left(c, p);
    }
  }
  SIMULATION_ASSERT(c.k >= lo && c.k <= hi);
  return c.k;
}

}  // namespace simulation::sort::SIMULATION_SORT_WAY
