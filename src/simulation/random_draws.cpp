// SPDX-License-Identifier: MIT
// The generator and the fill: four lanes of the generator on every target (four_lanes.hpp), and
// vectors of eight where the AVX-512 way is taken (fill_avx512.cpp).
#include "simulation/random_draws.hpp"

#include "fill_ways.hpp"
#include "four_lanes.hpp"
#include "generator.hpp"

namespace simulation {
namespace {

using four_lanes::magnitude;

// Trials of fewer draws take the four lanes on every way: the AVX-512 fill's 64-bit vector
// multiply, and the lane taken out of its vector, lie on the path from one call's state to the
// next, which short trials leave exposed.
constexpr std::int32_t vector_fill_from = 24;

// The state before the first seeding.
std::uint64_t state = 1;

}  // namespace

void seed_random(std::uint32_t seed) {
  state = seed;
}

std::int32_t next_random() {
  state = state * generator::multiplier + generator::increment;
  return static_cast<std::int32_t>(generator::output_of(state));
}

std::int32_t random_below(std::int32_t n) {
  if (n == 0) return 0;
  // x % INT32_MIN is x and x % -1 is 0: no dividend here can overflow the quotient.
  return next_random() % n;
}

void fill_draws_by(Way way, std::int32_t N, std::int32_t K, std::int32_t* draws) {
  if (N == 0) {
    for (std::int32_t i = 0; i < K; ++i) draws[i] = 0;
    return;
  }
  if (K <= 0) return;
#if defined(SIMULATION_X86_WAYS)
  if (way == Way::avx512 && K >= vector_fill_from) {
    state = fill_by_vectors(state, K, draws, magnitude(N));
    return;
  }
#endif
  // The AVX2 way's fill is the baseline's: its lanes' multiplies are already independent.
  // Likewise short trials in the AVX-512 way, whose draws are the same.
  static_cast<void>(way);
  four_lanes::with_reduction(
      magnitude(N), [K, draws](auto reduce) { four_lanes::fill(state, K, draws, reduce); });
}

std::uint64_t& generator_state() {
  return state;
}

void fill_draws(std::int32_t N, std::int32_t K, std::int32_t* draws) {
  // Every way gives the same draws.
  fill_draws_by(best_way(), N, K, draws);
}

}  // namespace simulation
