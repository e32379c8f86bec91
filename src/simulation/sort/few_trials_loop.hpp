// SPDX-License-Identifier: MIT
// Whole runs of trials short enough to be sorted whole, in one loop: each trial's fill, sort and
// longest run's test as fill_draws, sort_draws and max_run_equals make them, the same draws from
// the same state, the same positions written with the same values and the same elements read,
// but with the calls, their checks and their set-up once a run rather than once a trial. Part of
// the baseline way's code: its source includes this after recursion.hpp. The buffer is handed
// to the fill, whose stores are its own, and to the sort as positions.

#include "../four_lanes.hpp"
#include "../scan_steps.hpp"
#include "few_trials.hpp"

namespace simulation::sort::SIMULATION_SORT_WAY {

template <int K, typename Reduce>
std::int32_t count_hits_of(std::int32_t trial_count, std::int32_t Z, std::int32_t* draws,
                           std::uint64_t& state, Reduce reduce) {
  // The sort of a few draws reads no page bounds: only its stores that the steps do not make.
  Scratch scratch{};
  std::uint64_t s = state;
  std::int32_t hits = 0;
  for (std::int32_t trial = 0; trial < trial_count; ++trial) {
    four_lanes::fill(s, K, draws, reduce);
    sort_few(draws, draws + (K - 1), scratch);
    hits += scan::longest_run_by_steps_is(Z, K, draws) ? 1 : 0;
  }
  state = s;
  return hits;
}

std::int32_t count_few_hits(std::int32_t trial_count, std::uint32_t n, std::int32_t K,
                            std::int32_t Z, std::int32_t* draws, std::uint64_t& state) {
  static_assert(longest_few_trial == longest_by_pattern, "the trials that sort_few sorts whole");
  return four_lanes::with_reduction(n, [&](auto reduce) {
    switch (K) {
      case 1:
        return count_hits_of<1>(trial_count, Z, draws, state, reduce);
      case 2:
        return count_hits_of<2>(trial_count, Z, draws, state, reduce);
      case 3:
        return count_hits_of<3>(trial_count, Z, draws, state, reduce);
      case 4:
        return count_hits_of<4>(trial_count, Z, draws, state, reduce);
      case 5:
        return count_hits_of<5>(trial_count, Z, draws, state, reduce);
      default:
        SIMULATION_ASSERT(K == longest_few_trial);
        return count_hits_of<longest_few_trial>(trial_count, Z, draws, state, reduce);
    }
  });
}

}  // namespace simulation::sort::SIMULATION_SORT_WAY
