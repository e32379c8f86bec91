// SPDX-License-Identifier: MIT
// A way's comparisons with the pivot one element at a time, into the bits of a word: the whole
// word where a target has no vectors, and the tail that the SSE2 words leave; and the scan of a
// range that may hold one value, four elements at a time. Part of a way's code: included by a
// way's words only.

namespace simulation::sort::SIMULATION_SORT_WAY::words {

// The bits from t up to count of a word, one comparison each.
template <Test test, Reading reading>
SIMULATION_ALWAYS_INLINE std::uint64_t compare_each(const std::int32_t* at, int t, int count,
                                                    std::int32_t p) {
  std::uint64_t result = 0;
  for (; t < count; ++t) {
    const std::int32_t v = reading == Reading::up ? at[t] : at[-t];
    result |= static_cast<std::uint64_t>(passes<test>(v, p)) << t;
  }
  return result;
}

// True when one of the four elements from `at` differs from v.
SIMULATION_ALWAYS_INLINE bool four_differ(const std::int32_t* at, std::int32_t v) {
  std::uint32_t differ = 0;
  for (int u = 0; u < 4; ++u) differ |= static_cast<std::uint32_t>(at[u] ^ v);
  return differ != 0;
}

// True when an element from `first` to `last`, at least four, differs from v. Blocks of four,
// the last one ending at `last`, so that no loop of single elements ends at a place that depends
// on the length.
SIMULATION_ALWAYS_INLINE bool any_differs_by_fours(const std::int32_t* first,
                                                   const std::int32_t* last, std::int32_t v) {
  SIMULATION_ASSERT(last - first >= 3);
  for (const std::int32_t* at = first; last - at >= 4; at += 4)
    if (four_differ(at, v)) return true;
  return four_differ(last - 3, v);
}

}  // namespace simulation::sort::SIMULATION_SORT_WAY::words
