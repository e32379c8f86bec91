// SPDX-License-Identifier: MIT
// A way's indices of whole short ranges, one comparison at a time, for targets without SSE2.
// Part of a way's code: included by a way's source only.

namespace simulation::sort::SIMULATION_SORT_WAY::ranks {

// The pattern index of d[0..n-1], 4 <= n <= 6; reads only those.
template <int n>
SIMULATION_ALWAYS_INLINE std::size_t pattern_index(const std::int32_t* d) {
  return pattern_index_of(d, n);
}

// The order index of d[0..n-1], n of 7 or 8, reading only those; true in `distinct` when no two
// of them are equal.
template <int n>
SIMULATION_ALWAYS_INLINE std::size_t order_index(const std::int32_t* d, bool& distinct) {
  distinct = all_distinct<n>(d);
  return order_index_of<n>(d);
}

}  // namespace simulation::sort::SIMULATION_SORT_WAY::ranks
