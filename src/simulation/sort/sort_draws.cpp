// SPDX-License-Identifier: MIT
// Where the sort begins: the way the processor chose, the tables ready, the scratch in this
// frame.
#include "sort_draws.hpp"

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

}  // namespace

void sort_draws_by(Way way, std::int32_t lo, std::int32_t hi, std::int32_t* draws) {
  if (hi <= lo) return;  // also where hi - lo would overflow
  static_cast<void>(sort::tables_ready());
  sort::Scratch scratch{};
  code_of(way).sort_range(draws + lo, draws + hi, scratch);
}

std::int32_t partition_draws_by(Way way, std::int32_t lo, std::int32_t hi, std::int32_t* draws) {
  static_cast<void>(sort::tables_ready());
  sort::Scratch scratch{};
  return static_cast<std::int32_t>(code_of(way).partition(draws + lo, draws + hi, scratch) - draws);
}

void sort_draws(std::int32_t lo, std::int32_t hi, std::int32_t* draws) {
  if (hi <= lo) return;
  // Every way writes the same positions with the same values. The processor is asked and the
  // tables built once, on the first sort, so that each later one tests a single guard.
  static const sort::WayCode& chosen =
      (static_cast<void>(sort::tables_ready()), code_of(best_way()));
  sort::Scratch scratch{};
  chosen.sort_range(draws + lo, draws + hi, scratch);
}

}  // namespace simulation
