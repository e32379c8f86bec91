// SPDX-License-Identifier: MIT
// Where the sort begins: the way the processor chose, the tables ready, the scratch in this
// frame.
#include "sort_draws.hpp"

#include "../page_windows.hpp"

#include "simulation/judging.hpp"
#include "sort_ways.hpp"
#include "write_tables.hpp"

namespace simulation {
namespace {

const sort::WayCode& code_of(Way way) {
#if defined(SIMULATION_X86_WAYS)
  if (way == Way::avx512) return sort::avx512::code;
  if (way == Way::avx2) return sort::avx2::code;
#endif
  static_cast<void>(way);
  return sort::baseline::code;
}

// A way's code, with the tables that it reads built.
const sort::WayCode& ready_code_of(Way way) {
  sort::build_tables_once();
  return code_of(way);
}

// The scratch of a sort of draws[lo..hi], with the pages of that range.
sort::Scratch scratch_for(const std::int32_t* first, const std::int32_t* last) {
  sort::Scratch scratch{};
  scratch.first_address = reinterpret_cast<std::uintptr_t>(first) & ~(pages::page_bytes - 1);
  scratch.last_address =
      (reinterpret_cast<std::uintptr_t>(last) | (pages::page_bytes - 1)) - (sizeof(*last) - 1);
  return scratch;
}

void sort_with(const sort::WayCode& code, std::int32_t lo, std::int32_t hi, std::int32_t* draws) {
  if (hi <= lo) return;  // also where hi - lo would overflow
  sort::Scratch scratch = scratch_for(draws + lo, draws + hi);
  code.sort_range(draws + lo, draws + hi, scratch);
}

// The code of the way the processor chose: every way writes the same positions with the same
// values. The processor is asked and the tables built once, on the first sort, so that each
// later one tests a single guard.
const sort::WayCode& chosen_code() {
  static const sort::WayCode& chosen = ready_code_of(best_way());
  return chosen;
}

}  // namespace

void sort_draws_by(Way way, std::int32_t lo, std::int32_t hi, std::int32_t* draws) {
  sort_with(ready_code_of(way), lo, hi, draws);
}

std::int32_t partition_draws_by(Way way, std::int32_t lo, std::int32_t hi, std::int32_t* draws) {
  sort::Scratch scratch = scratch_for(draws + lo, draws + hi);
  return static_cast<std::int32_t>(ready_code_of(way).partition(draws + lo, draws + hi, scratch) -
                                   draws);
}

void sort_draws(std::int32_t lo, std::int32_t hi, std::int32_t* draws) {
  sort_with(chosen_code(), lo, hi, draws);
}

// The buffer is handed over to be written, though only as the sort's positions.
TrialSort::TrialSort(std::int32_t K,
                     std::int32_t* draws)  // NOLINT(readability-non-const-parameter)
    : code_(chosen_code()),
      first_(draws),
      last_(draws + (K - 1)),
      scratch_(scratch_for(first_, last_)) {
  SIMULATION_ASSERT(K >= 2);
}

}  // namespace simulation
