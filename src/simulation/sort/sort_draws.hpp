// SPDX-License-Identifier: MIT
// The sort and one level of it by a given way, for the tests, which hold each way to the steps;
// and the sort of every trial of a run. Internal to the simulation library.
#pragma once

#include <cstdint>

#include "../cpu_ways.hpp"
#include "sort_ways.hpp"

namespace simulation {

struct WayTable;

// sort_draws by the given way, which must be available.
void sort_draws_by(Way way, std::int32_t lo, std::int32_t hi, std::int32_t* draws);

// One level of the sort by the given way, which must be available: the two-phase partition of
// draws[lo..hi] around the value at the middle index, hi - lo >= 1 and lo >= 0. Returns the
// pivot's final index k: draws[lo..k-1] <= draws[k] <= draws[k+1..hi].
std::int32_t partition_draws_by(Way way, std::int32_t lo, std::int32_t hi, std::int32_t* draws);

// sort_draws(0, K - 1, draws) for each trial of a run, K >= 2, by the given way: the way and the
// scratch with the pages of the range set up once, since the buffer stays where it is, and each
// trial's sort a call straight to the way's code.
class TrialSort {
 public:
  TrialSort(const WayTable& way, std::int32_t K, std::int32_t* draws);
  void operator()() { code_.sort_range(first_, last_, scratch_); }

 private:
  const sort::WayCode& code_;
  sort::Position first_;
  sort::Position last_;
  sort::Scratch scratch_;
};

}  // namespace simulation
