// SPDX-License-Identifier: MIT
// Where the sort begins: the way's table, its tables of offsets ready, the scratch in this
// frame.
#include "sort_draws.hpp"

#include "../page_windows.hpp"

#include "../way_table.hpp"
#include "simulation/judging.hpp"
#include "sort_ways.hpp"

namespace simulation {
namespace {

// The scratch of a sort of draws[lo..hi], with the pages of that range.
sort::Scratch scratch_for(const std::int32_t* first, const std::int32_t* last) {
  sort::Scratch scratch{};
  scratch.range = pages::pages_of(reinterpret_cast<std::uintptr_t>(first),
                                  reinterpret_cast<std::uintptr_t>(last));
  return scratch;
}

void sort_with(const sort::WayCode& code, std::int32_t lo, std::int32_t hi, std::int32_t* draws) {
  if (hi <= lo) return;  // also where hi - lo would overflow
  sort::Scratch scratch = scratch_for(draws + lo, draws + hi);
  code.sort_range(draws + lo, draws + hi, scratch);
}

}  // namespace

void sort_draws_by(Way way, std::int32_t lo, std::int32_t hi, std::int32_t* draws) {
  sort_with(*table_of(way).sort, lo, hi, draws);
}

std::int32_t partition_draws_by(Way way, std::int32_t lo, std::int32_t hi, std::int32_t* draws) {
  sort::Scratch scratch = scratch_for(draws + lo, draws + hi);
  return static_cast<std::int32_t>(table_of(way).sort->partition(draws + lo, draws + hi, scratch) -
                                   draws);
}

// Every way writes the same positions with the same values. The processor is asked and the
// tables of offsets built on the first sort, so that each later one tests a single guard.
void sort_draws(std::int32_t lo, std::int32_t hi, std::int32_t* draws) {
  sort_with(*chosen_table().sort, lo, hi, draws);
}

// The buffer is handed over to be written, though only as the sort's positions.
TrialSort::TrialSort(const WayTable& way, std::int32_t K,
                     std::int32_t* draws)  // NOLINT(readability-non-const-parameter)
    : code_(*way.sort),
      first_(draws),
      last_(draws + (K - 1)),
      scratch_(scratch_for(first_, last_)) {
  SIMULATION_ASSERT(K >= 2);
}

}  // namespace simulation
