// SPDX-License-Identifier: MIT
// The fill's AVX2 way: four lanes of the generator to a 256-bit vector, four vectors side by
// side, each step's 64-bit multiply made of three 32-bit ones, and the remainder by a 32-bit
// multiplier and a shift, as the AVX-512 fill takes it (fill_avx512.cpp). The draws, their order
// and the state after them are those of one step at a time.
#include <array>
#include <cstddef>
#include <cstdint>

#include "cpu_ways.hpp"
#include "fill_ways.hpp"
#include "generator.hpp"
#include "vector_fill.hpp"

#if defined(SIMULATION_X86_WAYS)
#include <immintrin.h>

#include "compiler.hpp"
#include "probe_points.hpp"

// The chains of states, built for AVX2 as the code that steps them.
SIMULATION_TARGET_REGION(SIMULATION_FEATURE_STRING(SIMULATION_AVX2_FEATURES))
#include "vector_chains.hpp"
SIMULATION_END_TARGET_REGION

namespace simulation {
namespace {

// The generator's states in one AVX2 vector, a 64-bit lane each.
constexpr int states_per_vector = 4;
// The vectors that advance side by side: each step's three multiplies and their sums take a
// dozen cycles, which the other vectors' steps fill.
constexpr int vectors_side_by_side = 4;
// The low 32 bits of a 64-bit lane.
constexpr int half_bits = 32;
using vector_fill::Quotient;
using vector_fill::quotient_by;

SIMULATION_TARGET_REGION(SIMULATION_FEATURE_STRING(SIMULATION_AVX2_FEATURES))

inline __m256i all_lanes(std::uint64_t x) {
  return _mm256_set1_epi64x(static_cast<long long>(x));
}

// x * m modulo 2^64, lane by lane, from 32-bit multiplies: AVX2 has no 64-bit one. The high
// halves' product lies past 2^64 and drops out.
inline __m256i multiply_low(__m256i x, __m256i m) {
  const __m256i low = _mm256_mul_epu32(x, m);
  const __m256i cross = _mm256_add_epi64(_mm256_mul_epu32(_mm256_srli_epi64(x, half_bits), m),
                                         _mm256_mul_epu32(x, _mm256_srli_epi64(m, half_bits)));
  return _mm256_add_epi64(low, _mm256_slli_epi64(cross, half_bits));
}

// The four draws of the states in `states`, as 32-bit values in the low half.
template <bool power_of_two>
inline __m128i draws_of(__m256i states, std::uint32_t n, Quotient q) {
  const __m256i x =
      _mm256_and_si256(_mm256_srli_epi64(states, half_bits), all_lanes(generator::output_mask));
  __m256i r;
  if constexpr (power_of_two) {
    r = _mm256_and_si256(x, all_lanes(n - 1));
  } else {
    const __m256i quotient = _mm256_srl_epi64(_mm256_mul_epu32(x, all_lanes(q.multiplier)),
                                              _mm_cvtsi64_si128(static_cast<long long>(q.shift)));
    r = _mm256_sub_epi64(x, _mm256_mul_epu32(quotient, all_lanes(n)));
  }
  // The low half of each 64-bit lane, in order, into the low 128 bits.
  const __m256i even_first = _mm256_setr_epi32(0, 2, 4, 6, 1, 3, 5, 7);
  return _mm256_castsi256_si128(_mm256_permutevar8x32_epi32(r, even_first));
}

// The vector's four 64-bit lanes, for the chains.
struct Avx2Lanes {
  using Vector = __m256i;
  static constexpr int count = states_per_vector;
  SIMULATION_ALWAYS_INLINE static Vector broadcast(std::uint64_t x) { return all_lanes(x); }
  SIMULATION_ALWAYS_INLINE static Vector load(const std::uint64_t* at) {
    return _mm256_load_si256(reinterpret_cast<const __m256i*>(at));
  }
  SIMULATION_ALWAYS_INLINE static Vector add(Vector a, Vector b) { return _mm256_add_epi64(a, b); }
  SIMULATION_ALWAYS_INLINE static Vector multiply(Vector a, Vector b) { return multiply_low(a, b); }
};
using Chains = vector_fill::Chains<Avx2Lanes, vectors_side_by_side>;

// Four draws to a store; the last, fewer than four, by one more store of the four draws that end
// the trial, the draws before them taken again from the store before it, so that nothing past
// them is touched and no loop's length depends on K (a loop of them became a call of memcpy).
template <bool power_of_two>
std::uint64_t fill(std::uint64_t state, std::int32_t K, std::int32_t* draws, std::uint32_t n) {
  Chains s(state);
  const Quotient q = power_of_two ? Quotient{0, 0} : quotient_by(n);
  __m256i last = s.first();
  __m128i stored = _mm_setzero_si128();
  std::int32_t i = 0;
  for (; K - i >= states_per_vector; i += states_per_vector) {
    stored = draws_of<power_of_two>(s.first(), n, q);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(draws + i), stored);
    last = s.first();
    s.advance();
  }
  if (K > i) {
    // K >= 16, so the four before the end lie in the trial: the tail's K - i draws after the
    // 4 - (K - i) last ones of the store before.
    const __m128i tail = draws_of<power_of_two>(s.first(), n, q);
    const int from = K - i;
    const __m256i both = _mm256_set_m128i(tail, stored);
    const __m256i ending =
        _mm256_add_epi32(_mm256_setr_epi32(0, 1, 2, 3, 0, 0, 0, 0), _mm256_set1_epi32(from));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(draws + K - states_per_vector),
                     _mm256_castsi256_si128(_mm256_permutevar8x32_epi32(both, ending)));
    last = s.first();
  }
  alignas(32) std::array<std::uint64_t, states_per_vector> lane{};
  _mm256_store_si256(reinterpret_cast<__m256i*>(lane.data()), last);
  return lane[static_cast<std::size_t>((K - 1) % states_per_vector)];
}

SIMULATION_END_TARGET_REGION

}  // namespace

std::uint64_t fill_by_avx2(std::uint64_t state, std::int32_t K, std::int32_t* draws,
                           std::uint32_t n) {
  if (K < avx2_vector_fill_from) return fill_by_four_lanes(state, K, draws, n);
  SIMULATION_PROBE_WAY("avx2");
  return (n & (n - 1)) == 0 ? fill<true>(state, K, draws, n) : fill<false>(state, K, draws, n);
}

}  // namespace simulation
#endif
