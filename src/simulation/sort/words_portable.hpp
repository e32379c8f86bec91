// SPDX-License-Identifier: MIT
// A way's words of comparisons, one element at a time: for targets without vectors, and the
// tail that the vector words leave. Part of a way's code: included by a way's source only.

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

#if !defined(SIMULATION_WORDS_BY_VECTORS)
// Bit t (t < count <= 64) set when the t-th element from `at`, read `reading`, passes `test`
// against p; the bits from count on are clear. Reads the count elements only.
template <Test test, Reading reading>
SIMULATION_ALWAYS_INLINE std::uint64_t compare(const std::int32_t* at, int count,
                                               std::ptrdiff_t /*readable*/, std::int32_t p) {
  return compare_each<test, reading>(at, 0, count, p);
}
#endif

}  // namespace simulation::sort::SIMULATION_SORT_WAY::words
