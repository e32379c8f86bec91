// SPDX-License-Identifier: MIT
// A way's comparisons with the pivot one element at a time, into the bits of a word: the whole
// word where a target has no vectors, and the tail that the SSE2 words leave; and the scan of a
// range that may hold one value, a block of elements at a time, written once for every way. Part of
// a way's code: included by a way's words only.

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

// The elements that block_differs() compares with one value at once: four, one at a time, for
// every way; a way whose words have wider vectors specialises it for their lanes.
constexpr int differs_four = 4;

// True when one of the `block` elements from `at` differs from v.
template <int block>
SIMULATION_ALWAYS_INLINE bool block_differs(const std::int32_t* at, std::int32_t v);

template <>
SIMULATION_ALWAYS_INLINE bool block_differs<differs_four>(const std::int32_t* at, std::int32_t v) {
  std::uint32_t differ = 0;
  for (int u = 0; u < differs_four; ++u) differ |= static_cast<std::uint32_t>(at[u] ^ v);
  return differ != 0;
}

// True when an element from `first` to `last`, at least `block`, differs from v. Whole blocks,
// the last one ending at `last`, so that no loop of single elements ends at a place that depends
// on the length, and nothing outside the range is read.
template <int block>
SIMULATION_ALWAYS_INLINE bool any_differs(const std::int32_t* first, const std::int32_t* last,
                                          std::int32_t v) {
  SIMULATION_ASSERT(last - first >= block - 1);
  for (const std::int32_t* at = first; last - at >= block; at += block)
    if (block_differs<block>(at, v)) return true;
  return block_differs<block>(last - (block - 1), v);
}

}  // namespace simulation::sort::SIMULATION_SORT_WAY::words
