// SPDX-License-Identifier: MIT
// The table of each way, made of the parts that each way's sources build, and the one choice
// of a table for the run.
#include "way_table.hpp"

#include <array>
#include <limits>

#include "compiler.hpp"
#include "fill_ways.hpp"
#include "sort/few_trials.hpp"
#include "sort/write_tables.hpp"

namespace simulation {
namespace {

// The fill has no vectors in this way.
constexpr std::int32_t no_vector_fill = std::numeric_limits<std::int32_t>::max();

// Every way takes the loop of short trials built with the baseline's sort: the short ranges are
// the same code in every way. The AVX2 way's fill is the baseline's four lanes, whose multiplies
// are already independent.
constexpr std::array tables {
  WayTable{Way::baseline,           fill_by_four_lanes,
           &sort::baseline::code,   trials::baseline::count_few_hits,
           sort::longest_few_trial, no_vector_fill},
#if defined(SIMULATION_X86_WAYS)
      WayTable{Way::avx2,
               fill_by_four_lanes,
               &sort::avx2::code,
               trials::baseline::count_few_hits,
               sort::longest_few_trial,
               no_vector_fill},
      WayTable{Way::avx512,
               fill_by_avx512,
               &sort::avx512::code,
               trials::baseline::count_few_hits,
               sort::longest_few_trial,
               avx512_vector_fill_from},
#endif
};

}  // namespace

const WayTable& table_of(Way way) {
  SIMULATION_ASSERT(available(way));
  sort::build_tables_once();
  for (const WayTable& table : tables)
    if (table.way == way) return table;
  return tables.front();  // not reached: every available way has its table
}

const WayTable& chosen_table() {
  static const WayTable& chosen = table_of(best_way());
  return chosen;
}

}  // namespace simulation
