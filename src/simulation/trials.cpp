// SPDX-License-Identifier: MIT
// The trial loop: short trials, fewer draws than the sort takes by words, in one loop of their
// own, whose calls and set-up would otherwise take much of a trial's time; longer ones by the
// fill, the sort and the scan in turn, the way and the sort's scratch set up once a run.
#include "simulation/trials.hpp"

#include "fill_ways.hpp"
#include "four_lanes.hpp"
#include "simulation/judging.hpp"
#include "simulation/random_draws.hpp"
#include "sort/few_trials.hpp"
#include "sort/sort_draws.hpp"
#include "sort/write_tables.hpp"

namespace simulation {

std::int32_t count_hits(std::int32_t trial_count, std::int32_t N, std::int32_t K, std::int32_t Z,
                        std::int32_t* draws) {
  if (N != 0 && K >= 1 && K <= sort::longest_few_trial) {
    sort::build_tables_once();
    return sort::baseline::count_few_hits(trial_count, four_lanes::magnitude(N), K, Z, draws,
                                          generator_state());
  }
  std::int32_t hit_count = 0;
  if (K < 2) {
    // Nothing to sort.
    for (std::int32_t trial = 0; trial < trial_count; ++trial) {
      fill_draws(N, K, draws);
      if (max_run_equals(Z, K, draws)) ++hit_count;
    }
    return hit_count;
  }
  const Way way = best_way();
  TrialSort sort(K, draws);
  for (std::int32_t trial = 0; trial < trial_count; ++trial) {
    fill_draws_by(way, N, K, draws);
    sort();
    if (max_run_equals(Z, K, draws)) ++hit_count;
  }
  return hit_count;
}

}  // namespace simulation
