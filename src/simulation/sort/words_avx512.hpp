// SPDX-License-Identifier: MIT
// A way's words of comparisons (way_primitives.hpp) by AVX-512: sixteen elements with the pivot at
// once, straight into a mask, through masked reads that touch only the elements compared, their
// windows within the pages of the sort's range (partition.hpp); and the check for a range of one
// value, sixteen elements at a time. Part of the AVX-512 way's code: included by its source only,
// after <immintrin.h>.

#include "store_avx512.hpp"
#include "words_each.hpp"

namespace simulation::sort::SIMULATION_SORT_WAY::words {

// This way's windows reach past the elements they read: up to fifteen, as a word takes only the
// windows that hold an element it compares.
constexpr bool windows_pass_the_elements = true;

// Sixteen comparisons from the t-th element on, read `reading` from `at`, of which the first
// `here` (0 to 16) are made and read; the other bits are clear and their elements are not read.
// The window is the sixteen elements from the t-th on or, back_into_range, moved back into the
// range where it would leave it: `readable` elements from `at` that way lie in the range, which
// holds at least sixteen.
template <Test test, Reading reading, Windows windows>
SIMULATION_ALWAYS_INLINE std::uint64_t compare_sixteen(const std::int32_t* at, int t, int here,
                                                       std::ptrdiff_t readable, __m512i p) {
  const unsigned first = _bzhi_u32(0xFFFFU, static_cast<unsigned>(here));
  // How far the window moves back; at most 15 where a lane is read (t < count <= readable).
  const std::ptrdiff_t back =
      windows == Windows::back_into_range ? pages::word_window_back(t, readable) : 0;
  const auto moved = static_cast<unsigned>(back & (elements_per_vector - 1));
  __m512i v;
  unsigned read;
  if constexpr (reading == Reading::up) {
    read = first << moved;
    v = read_lanes(static_cast<__mmask16>(read), at + (t - back));
  } else {
    // Read up from the window's start, the `here` lanes below its top, and reversed: lane l
    // holds at[-t - l].
    read = (first << (elements_per_vector - here)) >> moved;
    const __m512i reversed =
        _mm512_sub_epi32(_mm512_set1_epi32(elements_per_vector - 1 - static_cast<int>(moved)),
                         pages::lane_indices());
    // The zero-masking form, whose plain one GCC 12 takes for a read of an unset value.
    v = _mm512_maskz_permutexvar_epi32(
        0xFFFF, reversed,
        read_lanes(static_cast<__mmask16>(read), at - (t + elements_per_vector - 1 - back)));
  }
  const auto mask = static_cast<__mmask16>(reading == Reading::up ? read : first);
  const unsigned bits = test == Test::greater ? _mm512_mask_cmpgt_epi32_mask(mask, v, p)
                                              : _mm512_mask_cmplt_epi32_mask(mask, v, p);
  return static_cast<std::uint64_t>(reading == Reading::up ? bits >> moved : bits) << t;
}

template <Test test, Reading reading, Windows windows>
SIMULATION_ALWAYS_INLINE std::uint64_t compare_word(const std::int32_t* at, int count,
                                                    std::ptrdiff_t readable, __m512i p) {
  std::uint64_t result = 0;
  // The windows past the count read nothing and add no bits: a short range's words end early.
  for (int t = 0; t < count; t += elements_per_vector) {
    const int here = std::min(elements_per_vector, count - t);
    result |= compare_sixteen<test, reading, windows>(at, t, here, readable, p);
  }
  return result;
}

// Up to four vectors, as many as the count needs, whose masks read the count elements only; the
// range holds at least sixteen.
template <Test test, Reading reading, Windows windows = Windows::at_elements>
SIMULATION_ALWAYS_INLINE std::uint64_t compare(const std::int32_t* at, int count,
                                               std::ptrdiff_t readable, std::int32_t p) {
  SIMULATION_ASSERT(count >= 0 && count <= elements_per_word && readable >= count);
  const __m512i pv = _mm512_set1_epi32(p);
  // A whole word, the common case in long partitions: every lane of every vector, all of them
  // in the range.
  if (count >= elements_per_word)
    return compare_word<test, reading, Windows::at_elements>(at, elements_per_word,
                                                             elements_per_word, pv);
  return compare_word<test, reading, windows>(at, count, readable, pv);
}

// The widest block that any_differs() compares at once: one vector.
constexpr int differs_block = elements_per_vector;

template <>
SIMULATION_ALWAYS_INLINE bool block_differs<elements_per_vector>(const std::int32_t* at,
                                                                 std::int32_t v) {
  return _mm512_cmpneq_epi32_mask(_mm512_loadu_si512(at), _mm512_set1_epi32(v)) != 0;
}

}  // namespace simulation::sort::SIMULATION_SORT_WAY::words
