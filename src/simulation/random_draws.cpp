// SPDX-License-Identifier: MIT
#include "simulation/random_draws.hpp"

#include <array>
#include <bit>

#include "compiler.hpp"
#include "exact_remainder.hpp"
#include "fill_ways.hpp"

// The wide way: one function built for AVX-512, taken where the processor has it.
#if defined(SIMULATION_X86_AT_RUN_TIME)
#define SIMULATION_WIDE_FILL 1
#include <immintrin.h>
#endif

namespace simulation {
namespace {

// The step's multiplier: high word 346, low word 20021.
constexpr std::uint64_t multiplier = 0x0000015A00004E35;
// The step's increment; with the multiplier 1 mod 4 it gives the full period 2^64.
constexpr std::uint64_t increment = 1;
// The output keeps bits 32 to 62 of the state.
constexpr std::uint32_t output_mask = 0x7FFFFFFF;

// Lanes of the fill: that many states advance side by side, each by that many steps at a time.
constexpr int lanes = 4;

// One step, and the same as `lanes` steps in one: A*x + C with A = M^lanes and
// C = (M^(lanes-1) + ... + M + 1) * increment, worked out once.
struct Jump {
  std::uint64_t multiplier;
  std::uint64_t increment;

  constexpr std::uint64_t operator()(std::uint64_t x) const { return x * multiplier + increment; }
};
constexpr Jump one_step{multiplier, increment};
constexpr Jump jump_of(int steps) {
  Jump j{1, 0};
  for (int s = 0; s < steps; ++s)
    j = {j.multiplier * multiplier, j.increment * multiplier + increment};
  return j;
}
constexpr Jump two_steps = jump_of(2);
constexpr Jump three_steps = jump_of(3);
constexpr Jump lane_step = jump_of(lanes);
static_assert(lanes == 4, "the first lanes are started by the jumps of one to four steps");

// The state before the first seeding.
std::uint64_t state = 1;

constexpr std::uint32_t output_of(std::uint64_t s) {
  return static_cast<std::uint32_t>(s >> 32) & output_mask;
}

// The magnitude of n; the 32-bit remainder of a non-negative dividend ignores the sign.
constexpr std::uint32_t magnitude(std::int32_t n) {
  const auto bits = static_cast<std::uint32_t>(n);
  return n < 0 ? 0U - bits : bits;
}

}  // namespace

void seed_random(std::uint32_t seed) {
  state = seed;
}

std::int32_t next_random() {
  state = state * multiplier + increment;
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(state >> 32) & output_mask);
}

std::int32_t random_below(std::int32_t n) {
  if (n == 0) return 0;
  // x % INT32_MIN is x and x % -1 is 0: no dividend here can overflow the quotient.
  return next_random() % n;
}

namespace {

// Writes reduce(output) of the next K steps into draws[0..K-1]. Lane l holds the state of draw
// i + l: independent chains of multiplies, where one state after another would wait for each
// step in turn. The last draws, fewer than a lane count, come from the first lanes as they
// stand. Precondition: K >= 1.
template <typename Reduce>
SIMULATION_ALWAYS_INLINE void fill_lanes(std::int32_t K, std::int32_t* draws, Reduce reduce) {
  // Lane l starts l + 1 steps on, each by its own jump from the state, not waiting on the others.
  std::uint64_t lane[lanes];
  lane[0] = one_step(state);
  lane[1] = two_steps(state);
  lane[2] = three_steps(state);
  lane[3] = lane_step(state);
  std::int32_t i = 0;
  for (; K - i >= lanes; i += lanes) {
    for (int l = 0; l < lanes; ++l)
      draws[i + l] = static_cast<std::int32_t>(reduce(output_of(lane[l])));
    state = lane[lanes - 1];
    for (auto& s : lane) s = lane_step(s);
  }
  for (int l = 0; i < K; ++i, ++l) {
    draws[i] = static_cast<std::int32_t>(reduce(output_of(lane[l])));
    state = lane[l];
  }
}

void fill_by_lanes(std::int32_t K, std::int32_t* draws, std::uint32_t n) {
  if ((n & (n - 1)) == 0) {
    // A power of two: the remainder is the output's low bits, without the multiplications.
    const std::uint32_t low_bits = n - 1;
    fill_lanes(K, draws, [low_bits](std::uint32_t x) { return x & low_bits; });
  } else {
    const divisor d = make_divisor(n);
    fill_lanes(K, draws, [d](std::uint32_t x) { return remainder(x, d); });
  }
}

#if defined(SIMULATION_WIDE_FILL)
// The lanes of one AVX-512 vector.
constexpr int wide_lanes = 8;
constexpr Jump wide_step = jump_of(wide_lanes);

// The jumps of 1 to 8 steps, lane by lane.
struct FirstJumps {
  alignas(64) std::array<std::uint64_t, wide_lanes> multiplier;
  alignas(64) std::array<std::uint64_t, wide_lanes> increment;
};

constexpr FirstJumps first_jumps_of() {
  FirstJumps f{};
  for (int l = 0; l < wide_lanes; ++l) {
    const Jump j = jump_of(l + 1);
    f.multiplier[static_cast<std::size_t>(l)] = j.multiplier;
    f.increment[static_cast<std::size_t>(l)] = j.increment;
  }
  return f;
}
constexpr FirstJumps first_jumps = first_jumps_of();

// The quotient of a 31-bit output by d, for d >= 3 not a power of two, as a product and a
// shift: with l = ceil(log2 d), m = ceil(2^(31 + l) / d) fits in 32 bits and floor(x * m /
// 2^(31 + l)) is floor(x / d) for every x below 2^31 (Granlund and Montgomery), so that eight
// quotients take two 32-bit multiplies, where the four lanes' reciprocal needs a 64-bit
// product's high half.
struct Quotient {
  std::uint64_t multiplier;
  std::uint64_t shift;
};

constexpr Quotient quotient_by(std::uint32_t d) {
  const auto l = static_cast<std::uint64_t>(32 - std::countl_zero(d - 1));
  return {((std::uint64_t{1} << (31 + l)) + d - 1) / d, 31 + l};
}

// GCC 12's AVX-512 intrinsics start from deliberately undefined vectors, which it then warns
// may be used uninitialized.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#endif

// The draws of fill_lanes, eight lanes at a time in one vector; the last, fewer than eight,
// stored through a mask, so that no element past them is touched.
template <bool power_of_two>
__attribute__((target("avx512f,avx512dq,avx512vl"))) void fill_wide(std::int32_t K,
                                                                    std::int32_t* draws,
                                                                    std::uint32_t n) {
  // Lane l starts l + 1 steps on, each by its own jump from the state, all in one multiply.
  __m512i s = _mm512_add_epi64(_mm512_mullo_epi64(_mm512_set1_epi64(static_cast<long long>(state)),
                                                  _mm512_load_si512(first_jumps.multiplier.data())),
                               _mm512_load_si512(first_jumps.increment.data()));
  const __m512i multiply = _mm512_set1_epi64(static_cast<long long>(wide_step.multiplier));
  const __m512i add = _mm512_set1_epi64(static_cast<long long>(wide_step.increment));
  const __m512i output = _mm512_set1_epi64(output_mask);
  const __m512i divisor = _mm512_set1_epi64(n);
  const Quotient q = power_of_two ? Quotient{0, 0} : quotient_by(n);
  const __m512i quotient_multiplier = _mm512_set1_epi64(static_cast<long long>(q.multiplier));
  const __m128i quotient_shift = _mm_cvtsi64_si128(static_cast<long long>(q.shift));
  const __m512i low_bits = _mm512_set1_epi64(n - 1);
  // The eight draws of the states in s, as 32-bit values.
  const auto draws_of = [&](__m512i states) __attribute__((target("avx512f,avx512dq,avx512vl"))) {
    const __m512i x = _mm512_and_si512(_mm512_srli_epi64(states, 32), output);
    __m512i r;
    if constexpr (power_of_two) {
      r = _mm512_and_si512(x, low_bits);
    } else {
      const __m512i quotient =
          _mm512_srl_epi64(_mm512_mul_epu32(x, quotient_multiplier), quotient_shift);
      r = _mm512_sub_epi64(x, _mm512_mul_epu32(quotient, divisor));
    }
    return _mm512_cvtepi64_epi32(r);
  };
  __m512i last = s;
  std::int32_t i = 0;
  for (; K - i >= wide_lanes; i += wide_lanes) {
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(draws + i), draws_of(s));
    last = s;
    s = _mm512_add_epi64(_mm512_mullo_epi64(s, multiply), add);
  }
  if (K > i) {
    const auto rest = static_cast<unsigned>(K - i);
    _mm256_mask_storeu_epi32(draws + i, static_cast<__mmask8>((1U << rest) - 1U), draws_of(s));
    last = s;
  }
  alignas(64) std::uint64_t lane[wide_lanes];
  _mm512_store_si512(lane, last);
  state = lane[(K - 1) % wide_lanes];
}

#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic pop
#endif

bool wide_fill_available() {
  static const bool available = [] {
    __builtin_cpu_init();
    return __builtin_cpu_supports("avx512f") && __builtin_cpu_supports("avx512dq") &&
           __builtin_cpu_supports("avx512vl");
  }();
  return available;
}
#endif

void fill_nonzero(FillWay way, std::int32_t N, std::int32_t K, std::int32_t* draws) {
  const std::uint32_t n = magnitude(N);
#if defined(SIMULATION_WIDE_FILL)
  if (way == FillWay::wide_vectors) {
    if ((n & (n - 1)) == 0) {
      fill_wide<true>(K, draws, n);
    } else {
      fill_wide<false>(K, draws, n);
    }
    return;
  }
#endif
  static_cast<void>(way);
  fill_by_lanes(K, draws, n);
}

}  // namespace

bool fill_way_available(FillWay way) {
#if defined(SIMULATION_WIDE_FILL)
  if (way == FillWay::wide_vectors) return wide_fill_available();
#endif
  return way == FillWay::lanes;
}

void fill_draws_by(FillWay way, std::int32_t N, std::int32_t K, std::int32_t* draws) {
  if (N == 0) {
    for (std::int32_t i = 0; i < K; ++i) draws[i] = 0;
    return;
  }
  if (K <= 0) return;
  fill_nonzero(way, N, K, draws);
}

void fill_draws(std::int32_t N, std::int32_t K, std::int32_t* draws) {
  // The widest way the processor has; every way gives the same draws.
  static const FillWay widest =
      fill_way_available(FillWay::wide_vectors) ? FillWay::wide_vectors : FillWay::lanes;
  fill_draws_by(widest, N, K, draws);
}

}  // namespace simulation
