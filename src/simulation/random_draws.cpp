// SPDX-License-Identifier: MIT
// The generator and the fill: four lanes of the generator on every target, and eight in one
// vector where the AVX-512 way is taken.
#include "simulation/random_draws.hpp"

#include "compiler.hpp"
#include "exact_remainder.hpp"
#include "fill_ways.hpp"
#include "generator.hpp"

namespace simulation {
namespace {

using generator::Jump;
using generator::jump_of;
using generator::output_of;

// The generator's states that the fill advances side by side, each that many steps at a time.
constexpr int states_side_by_side = 4;
constexpr Jump one_step = jump_of(1);
constexpr Jump two_steps = jump_of(2);
constexpr Jump three_steps = jump_of(3);
constexpr Jump lane_step = jump_of(states_side_by_side);
static_assert(states_side_by_side == 4,
              "the first lanes are started by the jumps of one to four steps");

// Trials of fewer draws take the four lanes on every way: the AVX-512 fill's 64-bit vector
// multiply, and the lane taken out of its vector, lie on the path from one call's state to the
// next, which short trials leave exposed.
constexpr std::int32_t vector_fill_from = 24;

// The state before the first seeding.
std::uint64_t state = 1;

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
  state = state * generator::multiplier + generator::increment;
  return static_cast<std::int32_t>(output_of(state));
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
// stand. The lanes are named, not an array, so that they stay in registers and a short trial's
// call needs no frame. Precondition: K >= 1.
template <typename Reduce>
SIMULATION_ALWAYS_INLINE void fill_lanes(std::int32_t K, std::int32_t* draws, Reduce reduce) {
  const auto draw = [reduce](std::uint64_t s) {
    return static_cast<std::int32_t>(reduce(output_of(s)));
  };
  // Lane l starts l + 1 steps on, each by its own jump from the state, not waiting on the others.
  std::uint64_t lane0 = one_step(state);
  std::uint64_t lane1 = two_steps(state);
  std::uint64_t lane2 = three_steps(state);
  std::uint64_t lane3 = lane_step(state);
  std::int32_t i = 0;
  for (; K - i >= states_side_by_side; i += states_side_by_side) {
    draws[i] = draw(lane0);
    draws[i + 1] = draw(lane1);
    draws[i + 2] = draw(lane2);
    draws[i + 3] = draw(lane3);
    state = lane3;
    lane0 = lane_step(lane0);
    lane1 = lane_step(lane1);
    lane2 = lane_step(lane2);
    lane3 = lane_step(lane3);
  }
  const std::int32_t rest = K - i;
  if (rest == 0) return;
  draws[i] = draw(lane0);
  state = lane0;
  if (rest == 1) return;
  draws[i + 1] = draw(lane1);
  state = lane1;
  if (rest == 2) return;
  draws[i + 2] = draw(lane2);
  state = lane2;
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

}  // namespace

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
  fill_by_lanes(K, draws, magnitude(N));
}

void fill_draws(std::int32_t N, std::int32_t K, std::int32_t* draws) {
  // Every way gives the same draws.
  fill_draws_by(best_way(), N, K, draws);
}

}  // namespace simulation
