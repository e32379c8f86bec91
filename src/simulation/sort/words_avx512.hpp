// SPDX-License-Identifier: MIT
// A way's words of comparisons by AVX-512: sixteen elements with the pivot at once, straight into
// a mask, through masked reads that touch only the elements compared, so that no bound of what
// may be read is needed; and the check for a range of one value, sixteen elements at a time.
// Part of the AVX-512 way's code: included by its source only, after <immintrin.h>.

#include "words_each.hpp"

namespace simulation::sort::SIMULATION_SORT_WAY::words {

// Sixteen comparisons from the t-th element on, of which the first `here` (0 to 16) are made
// and read; the other bits are clear and their elements are not read.
template <Test test, Reading reading>
SIMULATION_ALWAYS_INLINE std::uint64_t compare_sixteen(const std::int32_t* at, int t, int here,
                                                       __m512i p) {
  const auto first = static_cast<__mmask16>(_bzhi_u32(0xFFFFU, static_cast<unsigned>(here)));
  __m512i v;
  if constexpr (reading == Reading::up) {
    v = _mm512_maskz_loadu_epi32(first, at + t);
  } else {
    // Read up from at - t - 15, the `here` top lanes, and reversed: lane l holds at[-t - l].
    const auto top = static_cast<__mmask16>(first << (16 - here));
    // The zero-masking form, whose plain one GCC 12 takes for a read of an unset value.
    v = _mm512_maskz_permutexvar_epi32(
        0xFFFF, _mm512_setr_epi32(15, 14, 13, 12, 11, 10, 9, 8, 7, 6, 5, 4, 3, 2, 1, 0),
        _mm512_maskz_loadu_epi32(top, at - t - 15));
  }
  const __mmask16 bits = test == Test::greater ? _mm512_mask_cmpgt_epi32_mask(first, v, p)
                                               : _mm512_mask_cmplt_epi32_mask(first, v, p);
  return static_cast<std::uint64_t>(bits) << t;
}

// Bit t (t < count <= 64) set when the t-th element from `at`, read `reading`, passes `test`
// against p; the bits from count on are clear. Reads the count elements only.
template <Test test, Reading reading>
SIMULATION_ALWAYS_INLINE std::uint64_t compare(const std::int32_t* at, int count,
                                               std::ptrdiff_t /*readable*/, std::int32_t p) {
  const __m512i pv = _mm512_set1_epi32(p);
  std::uint64_t result = 0;
  if (count >= elements_per_word) {
    // A whole word, the common case in long partitions: every lane of every vector.
    for (int t = 0; t < elements_per_word; t += 16)
      result |= compare_sixteen<test, reading>(at, t, 16, pv);
    return result;
  }
  for (int t = 0; t < elements_per_word; t += 16) {
    const int here = count - t < 0 ? 0 : count - t > 16 ? 16 : count - t;
    result |= compare_sixteen<test, reading>(at, t, here, pv);
  }
  return result;
}

// True when an element from `first` to `last` differs from v: sixteen at a time, the rest by
// one masked read of those only. In a call of its own: inline, its vectors would widen the frame
// of every level of the long recursion.
SIMULATION_NOINLINE bool any_differs(const std::int32_t* first, const std::int32_t* last,
                                     std::int32_t v) {
  const __m512i vv = _mm512_set1_epi32(v);
  const std::int32_t* at = first;
  for (; last - at >= 16; at += 16)
    if (_mm512_cmpneq_epi32_mask(_mm512_loadu_si512(at), vv) != 0) return true;
  const auto rest =
      static_cast<__mmask16>(_bzhi_u32(0xFFFFU, static_cast<unsigned>(last - at + 1)));
  return _mm512_mask_cmpneq_epi32_mask(rest, _mm512_maskz_loadu_epi32(rest, at), vv) != 0;
}

}  // namespace simulation::sort::SIMULATION_SORT_WAY::words
