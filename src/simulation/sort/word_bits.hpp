// SPDX-License-Identifier: MIT
// Words of comparisons: bit t of a 64-bit word tells whether the t-th element read, upwards or
// downwards from a position, passes a test against the pivot. What every way's words share.
#pragma once

#include <cstdint>

#include "../compiler.hpp"

namespace simulation::sort {

// The elements whose comparisons one word holds.
constexpr int elements_per_word = 64;

enum class Test { greater, smaller };

// How a range goes: one step at a time, or a word of comparisons at a time, as a long range does.
enum class Pace { by_steps, by_words };
enum class Reading { up, down };

// The count lowest bits set, count at most elements_per_word.
SIMULATION_ALWAYS_INLINE constexpr std::uint64_t lowest(int count) {
  return count >= elements_per_word ? ~std::uint64_t{0} : (std::uint64_t{1} << count) - 1;
}

// Where a partition's vector windows, which may reach a word's elements past those they read,
// lie: straight at the elements where the range lies away from the ends of its pages; moved back
// into the range where it does not, so that no window reaches a page without elements of the
// range, such as one never touched after the buffer's end, where a masked access costs tens of
// times a plain one. Only the AVX-512 way's windows reach past the elements read.
enum class Windows { at_elements, back_into_range };

template <Test test>
SIMULATION_ALWAYS_INLINE constexpr bool passes(std::int32_t v, std::int32_t p) {
  return test == Test::greater ? v > p : v < p;
}

}  // namespace simulation::sort
