// SPDX-License-Identifier: MIT
// The sort of one way: each level partitions its range, sorts the left side by a call and then
// the right side in the same frame, long ranges by words and short ones apart from them. Part of
// a way's code: its source includes this last, after the way's words and ranks.

// What the way's words, moves and ranks must be; then the partition, on whose steps the short
// ranges' partitions fall back.
#include "partition.hpp"
#include "way_primitives.hpp"
// Then the ranges sorted whole.
#include "../page_windows.hpp"
#include "short_ranges.hpp"
#include "sort_ways.hpp"

namespace simulation::sort::SIMULATION_SORT_WAY {

// This way's name, as its sort reports to a probed build.
inline constexpr const char* way_name = SIMULATION_FEATURE_STRING(SIMULATION_SORT_WAY);

// Ranges shorter than by_words_from, sorted apart from the long ones so that their code stays
// small: after each mispredicted branch on a side's size the processor fetches it again. Not
// inlined into its own recursive call, which only grows the code around the partition.
SIMULATION_NOINLINE void sort_short_range(Position lo, Position hi, Scratch& scratch) {
  // Short ranges, on either side, are sorted whole without a call.
  while (hi - lo > span_of(longest_by_pattern)) {
    if (hi - lo <= span_of(longest_by_order) && sorted_if_distinct(lo, hi, scratch)) return;
    if (holds_one_value<Pace::by_steps>(lo, hi)) return;
    const Position k = partition_short(lo, hi, scratch);
    if (k - 1 - lo <= span_of(longest_by_pattern)) {
      sort_few(lo, k - 1, scratch);
    } else {
      sort_short_range(lo, k - 1, scratch);
    }
    lo = k + 1;
  }
  sort_few(lo, hi, scratch);
}

// A long range's partition whose windows may reach past the ends of its pages: in a call of its
// own, so that the common partition's code stays as small as it was. A
// template, so that only a way whose windows reach past the elements builds it.
template <Windows windows = Windows::back_into_range>
SIMULATION_NOINLINE Position partition_near_page_ends(Position lo, Position hi, Scratch& scratch) {
  return partition_range<Pace::by_words, windows>(lo, hi, scratch);
}

// A long range's partition, in a frame of its own that is gone before the sides are sorted. Its
// windows go straight at the elements where they cannot leave the pages of the range.
SIMULATION_NOINLINE Position partition_long(Position lo, Position hi, Scratch& scratch) {
  if constexpr (words::windows_pass_the_elements) {
    if (!reach_stays_in(scratch, lo, hi)) [[unlikely]]
      return partition_near_page_ends(lo, hi, scratch);
  }
  return partition_range<Pace::by_words>(lo, hi, scratch);
}

// Ranges of any length. Every order may recurse once per element on the left side, so a level
// holds no more than its bounds and the scratch's place: the right side is its loop's next turn.
SIMULATION_NOINLINE void sort_range(Position lo, Position hi, Scratch& scratch) {
  SIMULATION_ASSERT(hi > lo);
  SIMULATION_PROBE_WAY(way_name);
  // A trial of a few draws is sorted whole at once: the calls on the way there took a third of
  // such a sort's time (K = 2). By the short ranges' code, a jump away: inline, its code would
  // take this frame registers more at every level of the long recursion (Clang's two more).
  if (hi - lo <= span_of(longest_by_pattern)) {
    sort_short_range(lo, hi, scratch);
    return;
  }
  while (goes_by_words(lo, hi)) {
    if (holds_one_value<Pace::by_words>(lo, hi)) return;
    const Position k = partition_long(lo, hi, scratch);
    if (goes_by_words(lo, k - 1)) {
      sort_range(lo, k - 1, scratch);
    } else {
      sort_short_range(lo, k - 1, scratch);
    }
    lo = k + 1;
  }
  sort_short_range(lo, hi, scratch);
}

Position partition(Position lo, Position hi, Scratch& scratch) {
  SIMULATION_ASSERT(hi > lo);
  SIMULATION_PROBE_WAY(way_name);
  return goes_by_words(lo, hi) ? partition_long(lo, hi, scratch) : partition_short(lo, hi, scratch);
}

const WayCode code{sort_range, partition};

}  // namespace simulation::sort::SIMULATION_SORT_WAY
