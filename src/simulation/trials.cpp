// SPDX-License-Identifier: MIT
// The trial loop: short trials, fewer draws than the sort takes by words, in one loop of their
// own, whose calls and set-up would otherwise take much of a trial's time; longer ones by the
// way's fill, sort and the scan in turn, the sort's scratch set up once a run.
#include "simulation/trials.hpp"

#include "fill_ways.hpp"
#include "four_lanes.hpp"
#include "simulation/judging.hpp"
#include "sort/sort_draws.hpp"
#include "way_table.hpp"

namespace simulation {

std::int32_t count_hits_with(const WayTable& way, std::int32_t trial_count, std::int32_t N,
                             std::int32_t K, std::int32_t Z, std::int32_t* draws) {
  if (N != 0 && K >= 1 && K <= way.longest_few_trial)
    return way.count_few_hits(trial_count, four_lanes::magnitude(N), K, Z, draws,
                              generator_state());
  std::int32_t hit_count = 0;
  if (K < 2) {
    // Nothing to sort.
    for (std::int32_t trial = 0; trial < trial_count; ++trial) {
      fill_draws_with(way, N, K, draws);
      if (max_run_equals(Z, K, draws)) ++hit_count;
    }
    return hit_count;
  }
  TrialSort sort(way, K, draws);
  for (std::int32_t trial = 0; trial < trial_count; ++trial) {
    fill_draws_with(way, N, K, draws);
    sort();
    if (max_run_equals(Z, K, draws)) ++hit_count;
  }
  return hit_count;
}

std::int32_t count_hits(std::int32_t trial_count, std::int32_t N, std::int32_t K, std::int32_t Z,
                        std::int32_t* draws) {
  return count_hits_with(chosen_table(), trial_count, N, K, Z, draws);
}

}  // namespace simulation
