// SPDX-License-Identifier: MIT
// A way's indices of whole short ranges (way_primitives.hpp), one comparison at a time, for
// targets without SSE2.
// Part of a way's code: included by a way's source only.

namespace simulation::sort::SIMULATION_SORT_WAY::ranks {

// range_index.hpp's plain function.
template <int n>
SIMULATION_ALWAYS_INLINE std::size_t pattern_index(const std::int32_t* d) {
  return pattern_index_of(d, n);
}

// range_index.hpp's plain functions.
template <int n>
SIMULATION_ALWAYS_INLINE std::size_t order_index(const std::int32_t* d, bool& distinct) {
  distinct = all_distinct<n>(d);
  return order_index_of<n>(d);
}

// One element at a time.
SIMULATION_ALWAYS_INLINE std::uint32_t sides_of(const std::int32_t* d, int n, std::int32_t p,
                                                std::uint32_t& smaller) {
  std::uint32_t greater = 0;
  smaller = 0;
  // As many places as the longest such range, those from the length on reading the range's last
  // element again, so that the loop's length is fixed.
  for (int t = 0; t < longest_by_choice; ++t) {
    const std::int32_t v = d[t < n ? t : n - 1];
    const std::uint32_t in_range = t < n ? 1U : 0U;
    greater |= (in_range & (v > p ? 1U : 0U)) << t;
    smaller |= (in_range & (v < p ? 1U : 0U)) << t;
  }
  return greater;
}

}  // namespace simulation::sort::SIMULATION_SORT_WAY::ranks
