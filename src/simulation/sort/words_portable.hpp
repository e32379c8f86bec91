// SPDX-License-Identifier: MIT
// A way's words of comparisons (way_primitives.hpp), one element at a time: for targets without
// vectors. Part of a way's code: included by a way's source only.
#include "words_each.hpp"

namespace simulation::sort::SIMULATION_SORT_WAY::words {

// This way's reads touch only the elements they read.
constexpr bool windows_pass_the_elements = false;

// One comparison per element: reads the count elements and nothing else.
template <Test test, Reading reading, Windows = Windows::at_elements>
SIMULATION_ALWAYS_INLINE std::uint64_t compare(const std::int32_t* at, int count,
                                               std::ptrdiff_t /*readable*/, std::int32_t p) {
  return compare_each<test, reading>(at, 0, count, p);
}

// The widest block that any_differs() compares at once.
constexpr int differs_block = differs_four;

}  // namespace simulation::sort::SIMULATION_SORT_WAY::words
