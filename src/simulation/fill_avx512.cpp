// SPDX-License-Identifier: MIT
// The fill's AVX-512 way: eight lanes of the generator to a vector, four vectors side by side,
// the remainder by a 32-bit multiplier and a shift.
//
// Written apart from the four lanes' fill (four_lanes.hpp), not as one loop over a lane width:
// the two share the generator's jumps (generator.hpp) and give the same draws in the same order,
// which the tests compare on each K up to 40 and past 1,000 and 4,000, but little else. Here the
// eight 64-bit states narrow to 32-bit draws in one conversion, the quotient takes 32-bit
// multiplies that only hold for the 31-bit outputs, and the stores keep each window within a page;
// there each lane is a scalar chain whose remainder takes exact_remainder.hpp's 64-bit product. One
// loop over both would put a vector abstraction over the four scalar lanes of every target, to
// share the dozen lines of the loop's shape.
#include <algorithm>
#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>

#include "cpu_ways.hpp"
#include "fill_ways.hpp"
#include "generator.hpp"
#include "vector_fill.hpp"

#if defined(SIMULATION_X86_WAYS)
#include "avx512_intrinsics.hpp"

#include "compiler.hpp"
#include "page_windows.hpp"
#include "probe_points.hpp"

// GCC 12's AVX-512 intrinsics start from deliberately undefined vectors, which it then warns
// may be used uninitialized.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#pragma GCC diagnostic ignored "-Wuninitialized"
#endif

// The split stores and the chains of states, built for AVX-512 as the code that calls them.
SIMULATION_AVX512_REGION
#include "store_in_pages_avx512.hpp"
#include "vector_chains.hpp"
SIMULATION_END_AVX512_REGION

namespace simulation {
namespace {

// The generator's states in one AVX-512 vector, a 64-bit lane each.
constexpr int states_per_vector = 8;
// The vectors that advance side by side: a vector's 64-bit multiply takes about fifteen
// cycles, so one vector stepping after another would wait on each in turn.
constexpr int vectors_side_by_side = 4;
using vector_fill::Quotient;
using vector_fill::quotient_by;

SIMULATION_AVX512_REGION

// Lanes 0 to count - 1 (1 to 8) of v to the count elements from `at`, through windows of
// sixteen lanes that each lie in one page: a store whose window crosses into another page costs
// many times a plain one, tens of times where the page after the buffer's end was never touched.
inline void write_in_pages(std::int32_t* at, unsigned count, __m256i v) {
  pages::store_in_pages(at, pages::run_lanes(count), _mm512_zextsi256_si512(v),
                        [](std::int32_t* window, __mmask16 lanes, __m512i lanes_v) {
                          _mm512_mask_storeu_epi32(window, lanes, lanes_v);
                        });
}

// The eight draws of the states in `states`, as 32-bit values.
template <bool power_of_two>
inline __m256i draws_of(__m512i states, std::uint32_t n, Quotient q) {
  const __m512i x =
      _mm512_and_si512(_mm512_srli_epi64(states, 32), _mm512_set1_epi64(generator::output_mask));
  __m512i r;
  if constexpr (power_of_two) {
    r = _mm512_and_si512(x, _mm512_set1_epi64(n - 1));
  } else {
    const __m512i quotient = _mm512_srl_epi64(
        _mm512_mul_epu32(x, _mm512_set1_epi64(static_cast<long long>(q.multiplier))),
        _mm_cvtsi64_si128(static_cast<long long>(q.shift)));
    r = _mm512_sub_epi64(x, _mm512_mul_epu32(quotient, _mm512_set1_epi64(n)));
  }
  return _mm512_cvtepi64_epi32(r);
}

// The vector's eight 64-bit lanes, for the chains.
struct Avx512Lanes {
  using Vector = __m512i;
  static constexpr int count = states_per_vector;
  SIMULATION_ALWAYS_INLINE static Vector broadcast(std::uint64_t x) {
    return _mm512_set1_epi64(static_cast<long long>(x));
  }
  SIMULATION_ALWAYS_INLINE static Vector load(const std::uint64_t* at) {
    return _mm512_load_si512(at);
  }
  SIMULATION_ALWAYS_INLINE static Vector add(Vector a, Vector b) { return _mm512_add_epi64(a, b); }
  SIMULATION_ALWAYS_INLINE static Vector multiply(Vector a, Vector b) {
    return _mm512_mullo_epi64(a, b);
  }
};
using Chains = vector_fill::Chains<Avx512Lanes, vectors_side_by_side>;

// Eight draws to a vector, each vector stored plainly where it lies in one page; the one that
// straddles a page's end, and the last draws, fewer than eight, through windows that each lie
// in one page, so that no element past them is touched, and no page that they do not lie in.
template <bool power_of_two>
std::uint64_t fill(std::uint64_t state, std::int32_t K, std::int32_t* draws, std::uint32_t n) {
  Chains s(state);
  const Quotient q = power_of_two ? Quotient{0, 0} : quotient_by(n);
  __m512i last = s.first();
  std::int32_t i = 0;
  while (K - i >= states_per_vector) {
    const std::int32_t page_end = i + static_cast<std::int32_t>(pages::elements_to_page_end(
                                          reinterpret_cast<std::uintptr_t>(draws + i)));
    for (const std::int32_t whole = std::min(K, page_end); whole - i >= states_per_vector;
         i += states_per_vector) {
      _mm256_storeu_si256(reinterpret_cast<__m256i*>(draws + i),
                          draws_of<power_of_two>(s.first(), n, q));
      last = s.first();
      s.advance();
    }
    if (K - i >= states_per_vector) {
      write_in_pages(draws + i, states_per_vector, draws_of<power_of_two>(s.first(), n, q));
      last = s.first();
      s.advance();
      i += states_per_vector;
    }
  }
  if (K > i) {
    write_in_pages(draws + i, static_cast<unsigned>(K - i),
                   draws_of<power_of_two>(s.first(), n, q));
    last = s.first();
  }
  alignas(64) std::uint64_t lane[states_per_vector];
  _mm512_store_si512(lane, last);
  return lane[(K - 1) % states_per_vector];
}

SIMULATION_END_AVX512_REGION

}  // namespace

std::uint64_t fill_by_vectors(std::uint64_t state, std::int32_t K, std::int32_t* draws,
                              std::uint32_t n) {
  SIMULATION_PROBE_WAY("avx512");
  return (n & (n - 1)) == 0 ? fill<true>(state, K, draws, n) : fill<false>(state, K, draws, n);
}

std::uint64_t fill_by_avx512(std::uint64_t state, std::int32_t K, std::int32_t* draws,
                             std::uint32_t n) {
  if (K >= avx512_vector_fill_from) return fill_by_vectors(state, K, draws, n);
#if defined(SIMULATION_EMULATE_AVX512)
  // The emulated way runs on processors without AVX2; the AVX2 way's tests hold its fill.
  return fill_by_four_lanes(state, K, draws, n);
#else
  // Every processor with the AVX-512 way has the AVX2 way's features too.
  return fill_by_avx2(state, K, draws, n);
#endif
}

}  // namespace simulation
#endif
