// SPDX-License-Identifier: MIT
// Comparisons of up to 64 neighbouring elements with one value, as the bits of one word: bit t
// tells about the t-th element read, upwards or downwards from `at`. Reads only the elements
// that the caller says may be read.
// Internal to the simulation library; SSE2 where the target has it, plain comparisons elsewhere,
// and on x86-64 a form by AVX-512 for the builds that the processor picks at run time.
#pragma once

#include <cstddef>
#include <cstdint>

#include "compiler.hpp"

#if defined(SIMULATION_SSE2)
#include <emmintrin.h>
#endif

#if defined(SIMULATION_X86_AT_RUN_TIME)
#include <immintrin.h>
// The extensions the comparisons by AVX-512 take, on top of the sort's newer x86-64 build.
#define SIMULATION_AVX512_TARGET \
  __attribute__((target("avx2,bmi,bmi2,popcnt,fma,avx512f,avx512bw,avx512dq,avx512vl")))
#endif

namespace simulation::bits {

// The elements per word of bits.
constexpr int word = 64;

enum class Test { greater, smaller };
enum class Way { up, down };

namespace detail {

template <Test test>
SIMULATION_ALWAYS_INLINE bool holds(std::int32_t v, std::int32_t p) {
  return test == Test::greater ? v > p : v < p;
}

#if defined(SIMULATION_SSE2)
// Lanes of v reversed, so that a vector read downwards gives its first bit to its top element.
template <Way way>
SIMULATION_ALWAYS_INLINE __m128i in_reading_order(__m128i v) {
  return way == Way::up ? v : _mm_shuffle_epi32(v, 0x1B);
}

// The comparisons of the four elements from the t-th on, in reading order, as all-ones lanes.
template <Test test, Way way>
SIMULATION_ALWAYS_INLINE __m128i compare_four(const std::int32_t* at, int t, __m128i p) {
  const std::int32_t* first = way == Way::up ? at + t : at - t - 3;
  const __m128i v = in_reading_order<way>(_mm_loadu_si128(reinterpret_cast<const __m128i*>(first)));
  return test == Test::greater ? _mm_cmpgt_epi32(v, p) : _mm_cmplt_epi32(v, p);
}

// Sixteen comparisons from the t-th on, narrowed to one byte each and their signs gathered in
// one move.
template <Test test, Way way>
SIMULATION_ALWAYS_INLINE std::uint64_t compare_sixteen(const std::int32_t* at, int t, __m128i p) {
  const __m128i low =
      _mm_packs_epi32(compare_four<test, way>(at, t, p), compare_four<test, way>(at, t + 4, p));
  const __m128i high = _mm_packs_epi32(compare_four<test, way>(at, t + 8, p),
                                       compare_four<test, way>(at, t + 12, p));
  const auto sixteen = static_cast<unsigned>(_mm_movemask_epi8(_mm_packs_epi16(low, high)));
  return static_cast<std::uint64_t>(sixteen) << t;
}
#endif

}  // namespace detail

// The count lowest bits set.
constexpr std::uint64_t lowest(int count) {
  return count >= word ? ~std::uint64_t{0} : (std::uint64_t{1} << count) - 1;
}

// Bit t (t < count <= 64) set when the t-th element from `at`, going `way`, passes `test`
// against p; the bits from count on are clear. `readable` elements from `at` that way may be
// read, at least count: where a whole word of them may, a whole word is compared, so that no
// loop's length depends on the count.
template <Test test, Way way>
SIMULATION_ALWAYS_INLINE std::uint64_t compare(const std::int32_t* at, int count,
                                               std::ptrdiff_t readable, std::int32_t p) {
  std::uint64_t result = 0;
  int t = 0;
#if defined(SIMULATION_SSE2)
  const __m128i pv = _mm_set1_epi32(p);
  if (readable >= word) {
    result = detail::compare_sixteen<test, way>(at, 0, pv) |
             detail::compare_sixteen<test, way>(at, 16, pv) |
             detail::compare_sixteen<test, way>(at, 32, pv) |
             detail::compare_sixteen<test, way>(at, 48, pv);
    return result & lowest(count);
  }
  if (count <= 16 && readable >= 16)
    return detail::compare_sixteen<test, way>(at, 0, pv) & lowest(count);
  for (; count - t >= 16; t += 16) result |= detail::compare_sixteen<test, way>(at, t, pv);
  for (; count - t >= 4; t += 4) {
    const auto four = static_cast<unsigned>(
        _mm_movemask_ps(_mm_castsi128_ps(detail::compare_four<test, way>(at, t, pv))));
    result |= static_cast<std::uint64_t>(four) << t;
  }
#else
  static_cast<void>(readable);
#endif
  for (; t < count; ++t) {
    const std::int32_t v = way == Way::up ? at[t] : at[-t];
    result |= static_cast<std::uint64_t>(detail::holds<test>(v, p)) << t;
  }
  return result;
}

#if defined(SIMULATION_X86_AT_RUN_TIME)
namespace detail {

// Sixteen comparisons from the t-th element on, of which the first `here` (0 to 16) are made
// and read; the other bits are clear and their elements are not read.
template <Test test, Way way>
SIMULATION_AVX512_TARGET inline std::uint64_t compare_sixteen_avx512(const std::int32_t* at, int t,
                                                                     int here, __m512i p) {
  const auto first = static_cast<__mmask16>(_bzhi_u32(0xFFFFU, static_cast<unsigned>(here)));
  __m512i v;
  if constexpr (way == Way::up) {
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

}  // namespace detail

// As compare, by AVX-512, where the processor has it: the elements past count are masked out of
// the reads, so `readable` is not needed.
template <Test test, Way way>
SIMULATION_AVX512_TARGET inline std::uint64_t compare_avx512(const std::int32_t* at, int count,
                                                             std::int32_t p) {
  const __m512i pv = _mm512_set1_epi32(p);
  std::uint64_t result = 0;
  if (count >= word) {
    // A whole word, the common case in long partitions: every lane of every vector.
    for (int t = 0; t < word; t += 16)
      result |= detail::compare_sixteen_avx512<test, way>(at, t, 16, pv);
    return result;
  }
  for (int t = 0; t < word; t += 16) {
    const int here = count - t < 0 ? 0 : count - t > 16 ? 16 : count - t;
    result |= detail::compare_sixteen_avx512<test, way>(at, t, here, pv);
  }
  return result;
}
#endif

}  // namespace simulation::bits
