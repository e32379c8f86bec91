// SPDX-License-Identifier: MIT
// Whole runs of short trials, fewer draws than the sort takes by words, in one loop: each trial's
// fill, sort and longest run's test as fill_draws, sort_draws and max_run_equals make them, the
// same draws from the same state, the same positions written with the same values and the same
// elements read, but with the calls, their checks and their set-up once a run rather than once a
// trial. Part of the baseline way's code: its source includes this after recursion.hpp. The buffer
// is handed to the fill, whose stores are its own, and to the sort as positions.

#include "../four_lanes.hpp"
#include "../scan_steps.hpp"
#include "few_trials.hpp"
#include "simulation/judging.hpp"

namespace simulation::trials::SIMULATION_SORT_WAY {

using sort::longest_by_pattern;
using sort::longest_few_trial;
using sort::Scratch;
using sort::SIMULATION_SORT_WAY::by_words_from;
using sort::SIMULATION_SORT_WAY::sort_few;
using sort::SIMULATION_SORT_WAY::sort_short_range;

// The trials of K draws. Up to six, the sort of a few is inline, and below the scan's pairs its
// steps; longer ones call the sort of short ranges, and the scan.
template <int K, typename Reduce>
std::int32_t count_hits_of(std::int32_t trial_count, std::int32_t Z, std::int32_t* draws,
                           std::uint64_t& state, Reduce reduce) {
  // The sort of a short range reads no page bounds: its scratch only takes the stores that the
  // steps do not make.
  Scratch scratch{};
  std::uint64_t s = state;
  std::int32_t hits = 0;
  for (std::int32_t trial = 0; trial < trial_count; ++trial) {
    four_lanes::fill(s, K, draws, reduce);
    if constexpr (K <= longest_by_pattern) {
      sort_few(draws, draws + (K - 1), scratch);
    } else {
      sort_short_range(draws, draws + (K - 1), scratch);
    }
    if constexpr (K < scan::by_pairs_from) {
      hits += scan::longest_run_by_steps_is(Z, K, draws) ? 1 : 0;
    } else {
      hits += max_run_equals(Z, K, draws) ? 1 : 0;
    }
  }
  state = s;
  return hits;
}

template <std::size_t... shorter>
SIMULATION_ALWAYS_INLINE std::int32_t count_hits_by_length(std::int32_t trial_count, std::int32_t K,
                                                           std::int32_t Z, std::int32_t* draws,
                                                           std::uint64_t& state, auto reduce,
                                                           std::index_sequence<shorter...>) {
  std::int32_t hits = 0;
  // The one length that is K, from 1 to longest_few_trial.
  static_cast<void>(
      ((K == static_cast<std::int32_t>(shorter) + 1 &&
        (hits = count_hits_of<static_cast<int>(shorter) + 1>(trial_count, Z, draws, state, reduce),
         true)) ||
       ...));
  return hits;
}

std::int32_t count_few_hits(std::int32_t trial_count, std::uint32_t n, std::int32_t K,
                            std::int32_t Z, std::int32_t* draws, std::uint64_t& state) {
  SIMULATION_PROBE_WAY(sort::SIMULATION_SORT_WAY::way_name);
  static_assert(longest_few_trial == by_words_from - 1,
                "the trials that the sort of short ranges sorts whole");
  SIMULATION_ASSERT(K >= 1 && K <= longest_few_trial);
  return four_lanes::with_reduction(n, [&](auto reduce) {
    return count_hits_by_length(trial_count, K, Z, draws, state, reduce,
                                std::make_index_sequence<longest_few_trial>{});
  });
}

}  // namespace simulation::trials::SIMULATION_SORT_WAY
