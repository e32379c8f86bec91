// SPDX-License-Identifier: MIT
// A way's words of comparisons by AVX2: eight elements to a compare and thirty-two to a move of
// their signs, or, where a whole word may not be read, masked reads that touch the elements
// compared only; and the check for a range of one value. Part of the AVX2 way's code: included
// by its source only, after <immintrin.h>.

#include "words_each.hpp"

namespace simulation::sort::SIMULATION_SORT_WAY::words {

constexpr int lanes = 8;

template <Test test>
SIMULATION_ALWAYS_INLINE __m256i passes_each(__m256i v, __m256i p) {
  return test == Test::greater ? _mm256_cmpgt_epi32(v, p) : _mm256_cmpgt_epi32(p, v);
}

// The eight elements from the t-th on, in the order they are read from: for a word read
// downwards, lane 7 - l holds at[-t - l].
template <Reading reading>
SIMULATION_ALWAYS_INLINE __m256i eight_from(const std::int32_t* at, int t) {
  const std::int32_t* first = reading == Reading::up ? at + t : at - t - (lanes - 1);
  return _mm256_loadu_si256(reinterpret_cast<const __m256i*>(first));
}

// Thirty-two comparisons from the t-th element on. Packing narrows the four vectors' lanes to
// bytes in the order (a0 0-3, a1 0-3, a2 0-3, a3 0-3 | a0 4-7, a1 4-7, a2 4-7, a3 4-7), as
// eight groups of four; one permute of the groups, after a reversal of each group's bytes for a
// word read downwards, puts them in reading order for one move of their signs.
template <Test test, Reading reading>
SIMULATION_ALWAYS_INLINE std::uint64_t compare_thirty_two(const std::int32_t* at, int t,
                                                          __m256i p) {
  const __m256i low = _mm256_packs_epi32(passes_each<test>(eight_from<reading>(at, t), p),
                                         passes_each<test>(eight_from<reading>(at, t + 8), p));
  const __m256i high = _mm256_packs_epi32(passes_each<test>(eight_from<reading>(at, t + 16), p),
                                          passes_each<test>(eight_from<reading>(at, t + 24), p));
  __m256i bytes = _mm256_packs_epi16(low, high);
  if constexpr (reading == Reading::up) {
    bytes = _mm256_permutevar8x32_epi32(bytes, _mm256_setr_epi32(0, 4, 1, 5, 2, 6, 3, 7));
  } else {
    const __m256i reverse_groups =
        _mm256_setr_epi8(3, 2, 1, 0, 7, 6, 5, 4, 11, 10, 9, 8, 15, 14, 13, 12, 3, 2, 1, 0, 7, 6, 5,
                         4, 11, 10, 9, 8, 15, 14, 13, 12);
    bytes = _mm256_permutevar8x32_epi32(_mm256_shuffle_epi8(bytes, reverse_groups),
                                        _mm256_setr_epi32(4, 0, 5, 1, 6, 2, 7, 3));
  }
  const auto bits = static_cast<std::uint32_t>(_mm256_movemask_epi8(bytes));
  return static_cast<std::uint64_t>(bits) << t;
}

// Eight comparisons from the t-th element on, of which the first `here` (0 to 8) are made and
// read; the other bits are clear and their elements are not read.
template <Test test, Reading reading>
SIMULATION_ALWAYS_INLINE std::uint64_t compare_eight(const std::int32_t* at, int t, int here,
                                                     __m256i p) {
  const __m256i lane = _mm256_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7);
  __m256i v;
  if constexpr (reading == Reading::up) {
    v = _mm256_maskload_epi32(at + t, _mm256_cmpgt_epi32(_mm256_set1_epi32(here), lane));
  } else {
    // The `here` top lanes, reversed: lane l then holds at[-t - l].
    const __m256i top = _mm256_cmpgt_epi32(lane, _mm256_set1_epi32(lanes - 1 - here));
    v = _mm256_permutevar8x32_epi32(_mm256_maskload_epi32(at - t - (lanes - 1), top),
                                    _mm256_setr_epi32(7, 6, 5, 4, 3, 2, 1, 0));
  }
  const auto bits =
      static_cast<unsigned>(_mm256_movemask_ps(_mm256_castsi256_ps(passes_each<test>(v, p))));
  // The lanes not read hold zero, whose comparison is no answer.
  return static_cast<std::uint64_t>(_bzhi_u32(bits, static_cast<unsigned>(here))) << t;
}

// Bit t (t < count <= 64) set when the t-th element from `at`, read `reading`, passes `test`
// against p; the bits from count on are clear. `readable` elements from `at` that way may be
// read, at least count: where a whole word of them may, a whole word is compared.
template <Test test, Reading reading>
SIMULATION_ALWAYS_INLINE std::uint64_t compare(const std::int32_t* at, int count,
                                               std::ptrdiff_t readable, std::int32_t p) {
  const __m256i pv = _mm256_set1_epi32(p);
  if (readable >= elements_per_word) {
    const std::uint64_t word = compare_thirty_two<test, reading>(at, 0, pv) |
                               compare_thirty_two<test, reading>(at, 32, pv);
    return word & lowest(count);
  }
  std::uint64_t result = 0;
  for (int t = 0; t < elements_per_word; t += lanes)
    result |= compare_eight<test, reading>(at, t, std::clamp(count - t, 0, lanes), pv);
  return result;
}

// True when an element from `first` to `last` differs from v: eight at a time, the rest by
// one masked read of those only. In a call of its own: inline, its vectors would widen the frame
// of every level of the long recursion.
SIMULATION_NOINLINE bool any_differs(const std::int32_t* first, const std::int32_t* last,
                                     std::int32_t v) {
  const __m256i vv = _mm256_set1_epi32(v);
  constexpr unsigned all_lanes = (1U << lanes) - 1;
  const std::int32_t* at = first;
  for (; last - at >= lanes; at += lanes) {
    const __m256i same =
        _mm256_cmpeq_epi32(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(at)), vv);
    if (static_cast<unsigned>(_mm256_movemask_ps(_mm256_castsi256_ps(same))) != all_lanes)
      return true;
  }
  const int rest = static_cast<int>(last - at) + 1;
  const __m256i read =
      _mm256_cmpgt_epi32(_mm256_set1_epi32(rest), _mm256_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7));
  const __m256i same = _mm256_cmpeq_epi32(_mm256_maskload_epi32(at, read), vv);
  const unsigned wanted = _bzhi_u32(all_lanes, static_cast<unsigned>(rest));
  return (static_cast<unsigned>(_mm256_movemask_ps(_mm256_castsi256_ps(same))) & wanted) != wanted;
}

}  // namespace simulation::sort::SIMULATION_SORT_WAY::words
