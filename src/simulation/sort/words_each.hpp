// SPDX-License-Identifier: MIT
// A way's comparisons with the pivot one element at a time, into the bits of a word: the whole
// word where a target has no vectors, and the tail that the vector words leave. Part of a way's
// code: included by a way's words only.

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

}  // namespace simulation::sort::SIMULATION_SORT_WAY::words
