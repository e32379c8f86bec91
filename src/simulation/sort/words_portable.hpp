// SPDX-License-Identifier: MIT
// A way's words of comparisons, one element at a time: for targets without vectors. Part of a
// way's code: included by a way's source only.
#include "words_each.hpp"

namespace simulation::sort::SIMULATION_SORT_WAY::words {

// This way's reads touch only the elements they read.
constexpr bool windows_pass_the_elements = false;

// Bit t (t < count <= 64) set when the t-th element from `at`, read `reading`, passes `test`
// against p; the bits from count on are clear. Reads the count elements only.
template <Test test, Reading reading, Windows = Windows::at_elements>
SIMULATION_ALWAYS_INLINE std::uint64_t compare(const std::int32_t* at, int count,
                                               std::ptrdiff_t /*readable*/, std::int32_t p) {
  return compare_each<test, reading>(at, 0, count, p);
}

// True when an element from `first` to `last`, at least four, differs from v.
SIMULATION_ALWAYS_INLINE bool any_differs(const std::int32_t* first, const std::int32_t* last,
                                          std::int32_t v) {
  return any_differs_by_fours(first, last, v);
}

}  // namespace simulation::sort::SIMULATION_SORT_WAY::words
