// SPDX-License-Identifier: MIT
// A way's words of comparisons (way_primitives.hpp) by SSE2, four elements to a vector and sixteen
// to a move of their signs. Reads only the elements that the caller says may be read. Part of a
// way's code: included by a way's source only, after <emmintrin.h>.
#include "words_each.hpp"

namespace simulation::sort::SIMULATION_SORT_WAY::words {

// Lanes of v reversed, so that a vector read downwards gives its first bit to its top element.
template <Reading reading>
SIMULATION_ALWAYS_INLINE __m128i in_reading_order(__m128i v) {
  return reading == Reading::up ? v : _mm_shuffle_epi32(v, 0x1B);
}

// The comparisons of the four elements from the t-th on, in reading order, as all-ones lanes.
template <Test test, Reading reading>
SIMULATION_ALWAYS_INLINE __m128i compare_four(const std::int32_t* at, int t, __m128i p) {
  const std::int32_t* first = reading == Reading::up ? at + t : at - t - 3;
  const __m128i v =
      in_reading_order<reading>(_mm_loadu_si128(reinterpret_cast<const __m128i*>(first)));
  return test == Test::greater ? _mm_cmpgt_epi32(v, p) : _mm_cmplt_epi32(v, p);
}

// Sixteen comparisons from the t-th on, narrowed to one byte each and their signs gathered in
// one move.
template <Test test, Reading reading>
SIMULATION_ALWAYS_INLINE std::uint64_t compare_sixteen(const std::int32_t* at, int t, __m128i p) {
  const __m128i low = _mm_packs_epi32(compare_four<test, reading>(at, t, p),
                                      compare_four<test, reading>(at, t + 4, p));
  const __m128i high = _mm_packs_epi32(compare_four<test, reading>(at, t + 8, p),
                                       compare_four<test, reading>(at, t + 12, p));
  const auto sixteen = static_cast<unsigned>(_mm_movemask_epi8(_mm_packs_epi16(low, high)));
  return static_cast<std::uint64_t>(sixteen) << t;
}

// Where a whole word of the `readable` elements may be read, a whole word is compared, so that
// no loop's length depends on the count; otherwise vectors of four and single elements read the
// count elements only.
template <Test test, Reading reading, Windows = Windows::at_elements>
SIMULATION_ALWAYS_INLINE std::uint64_t compare(const std::int32_t* at, int count,
                                               std::ptrdiff_t readable, std::int32_t p) {
  SIMULATION_ASSERT(count >= 0 && count <= elements_per_word && readable >= count);
  const __m128i pv = _mm_set1_epi32(p);
  if (readable >= elements_per_word) {
    const std::uint64_t result =
        compare_sixteen<test, reading>(at, 0, pv) | compare_sixteen<test, reading>(at, 16, pv) |
        compare_sixteen<test, reading>(at, 32, pv) | compare_sixteen<test, reading>(at, 48, pv);
    return result & lowest(count);
  }
  if (count <= 16 && readable >= 16)
    return compare_sixteen<test, reading>(at, 0, pv) & lowest(count);
  std::uint64_t result = 0;
  int t = 0;
  for (; count - t >= 16; t += 16) result |= compare_sixteen<test, reading>(at, t, pv);
  for (; count - t >= 4; t += 4) {
    const auto four = static_cast<unsigned>(
        _mm_movemask_ps(_mm_castsi128_ps(compare_four<test, reading>(at, t, pv))));
    result |= static_cast<std::uint64_t>(four) << t;
  }
  return result | compare_each<test, reading>(at, t, count, p);
}

// This way's reads touch only the elements they read, or whole vectors of the range.
constexpr bool windows_pass_the_elements = false;

// The widest block that any_differs() compares at once.
constexpr int differs_block = differs_four;

}  // namespace simulation::sort::SIMULATION_SORT_WAY::words
