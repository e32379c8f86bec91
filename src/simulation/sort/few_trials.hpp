// SPDX-License-Identifier: MIT
// The loop of short trials, built with the baseline way's sort (few_trials_loop.hpp): whole runs
// of trials of fewer draws than the sort takes by words. Internal to the simulation library.
#pragma once

#include <cstdint>

namespace simulation::sort {

// The longest trial that the loop takes: the longest that the sort of short ranges sorts, apart
// from the long ranges' words.
constexpr std::int32_t longest_few_trial = 15;

}  // namespace simulation::sort

namespace simulation::trials::baseline {

// The hits of trial_count trials of K draws, 1 <= K <= longest_few_trial, each drawn from
// `state` modulo n >= 1 into draws[0..K-1], sorted and tested for a longest run of Z, as
// fill_draws, sort_draws and max_run_equals would; leaves `state` after the last draw.
std::int32_t count_few_hits(std::int32_t trial_count, std::uint32_t n, std::int32_t K,
                            std::int32_t Z, std::int32_t* draws, std::uint64_t& state);
}  // namespace simulation::trials::baseline
