// SPDX-License-Identifier: MIT
// One table per way: its fill, its sort, its loop of short trials and the length where that loop
// gives way to the other two, chosen once from the processor; the fills' and sorts' own
// thresholds stand beside their code (fill_ways.hpp, partition.hpp). The public calls run the
// chosen way's table; the tests and the benchmarks name a way. Internal to the simulation library.
#pragma once

#include <cstdint>

#include "cpu_ways.hpp"
#include "sort/sort_ways.hpp"

namespace simulation {

struct WayTable {
  Way way;
  // The draws of the next K >= 1 steps from `state` into draws[0..K-1], each reduced modulo
  // n >= 1, in index order; returns the state after them.
  std::uint64_t (*fill)(std::uint64_t state, std::int32_t K, std::int32_t* draws, std::uint32_t n);
  // The sort of a range, and one level of it.
  const sort::WayCode* sort;
  // Whole runs of trials of 1 to longest_few_trial draws (sort/few_trials.hpp).
  std::int32_t (*count_few_hits)(std::int32_t trial_count, std::uint32_t n, std::int32_t K,
                                 std::int32_t Z, std::int32_t* draws, std::uint64_t& state);
  // The longest trial that count_few_hits takes; longer ones take the fill and the sort.
  std::int32_t longest_few_trial;
};

// The table of a way that this build and processor have (available(way)), with the tables of
// offsets that its sort reads built.
const WayTable& table_of(Way way);

// The table of best_way(), asked of the processor once.
const WayTable& chosen_table();

// The fill of the given way: fill_draws's draws, from the generator's one state.
void fill_draws_with(const WayTable& way, std::int32_t N, std::int32_t K, std::int32_t* draws);

// count_hits by the given way: the same draws, writes, reads and hits in every way.
std::int32_t count_hits_with(const WayTable& way, std::int32_t trial_count, std::int32_t N,
                             std::int32_t K, std::int32_t Z, std::int32_t* draws);

}  // namespace simulation
