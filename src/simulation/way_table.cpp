// SPDX-License-Identifier: MIT
// The table of each way, made of the parts that each way's sources build, and the one choice
// of a table for the run.
#include "way_table.hpp"

#include <array>

#include "compiler.hpp"
#include "fill_ways.hpp"
#include "sort/few_trials.hpp"
#include "sort/write_tables.hpp"

namespace simulation {
namespace {

// Every way takes the loop of short trials built with the baseline's sort: the short ranges are
// the same code in every way.
constexpr WayTable baseline_table{
    .way = Way::baseline,
    .fill = fill_by_four_lanes,
    .sort = &sort::baseline::code,
    .count_few_hits = trials::baseline::count_few_hits,
    .longest_few_trial = sort::longest_few_trial,
};

#if defined(SIMULATION_X86_WAYS)
constexpr WayTable avx2_table{
    .way = Way::avx2,
    .fill = fill_by_avx2,
    .sort = &sort::avx2::code,
    .count_few_hits = trials::baseline::count_few_hits,
    .longest_few_trial = sort::longest_few_trial,
};

constexpr WayTable avx512_table{
    .way = Way::avx512,
    .fill = fill_by_avx512,
    .sort = &sort::avx512::code,
    .count_few_hits = trials::baseline::count_few_hits,
    .longest_few_trial = sort::longest_few_trial,
};
#endif

constexpr std::array tables {
  &baseline_table,
#if defined(SIMULATION_X86_WAYS)
      &avx2_table, &avx512_table,
#endif
};

}  // namespace

const WayTable& table_of(Way way) {
  SIMULATION_ASSERT(available(way));
  sort::build_tables_once();
  for (const WayTable* table : tables)
    if (table->way == way) return *table;
  return baseline_table;  // not reached: every available way has its table
}

const WayTable& chosen_table() {
  static const WayTable& chosen = table_of(best_way());
  return chosen;
}

}  // namespace simulation
