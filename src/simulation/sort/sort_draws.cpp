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

// A way's code, with the tables that it reads built.
const sort::WayCode& ready_code_of(Way way) {
  sort::build_tables_once();
  return code_of(way);
}

void sort_with(const sort::WayCode& code, std::int32_t lo, std::int32_t hi, std::int32_t* draws) {
  if (hi <= lo) return;  // also where hi - lo would overflow
  sort::Scratch scratch{};
  code.sort_range(draws + lo, draws + hi, scratch);
}

}  // namespace

void sort_draws_by(Way way, std::int32_t lo, std::int32_t hi, std::int32_t* draws) {
  sort_with(ready_code_of(way), lo, hi, draws);
}

std::int32_t partition_draws_by(Way way, std::int32_t lo, std::int32_t hi, std::int32_t* draws) {
  sort::Scratch scratch{};
  return static_cast<std::int32_t>(ready_code_of(way).partition(draws + lo, draws + hi, scratch) -
                                   draws);
}

void sort_draws(std::int32_t lo, std::int32_t hi, std::int32_t* draws) {
  // Every way writes the same positions with the same values. The processor is asked and the
  // tables built once, on the first sort, so that each later one tests a single guard.
  static const sort::WayCode& chosen = ready_code_of(best_way());
  sort_with(chosen, lo, hi, draws);
}

}  // namespace simulation
