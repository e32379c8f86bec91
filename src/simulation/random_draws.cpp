// SPDX-License-Identifier: MIT
#include "simulation/random_draws.hpp"

#include "compiler.hpp"
#include "exact_remainder.hpp"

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
constexpr Jump lane_step = jump_of(lanes);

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
  std::uint64_t lane[lanes];
  lane[0] = one_step(state);
  for (int l = 1; l < lanes; ++l) lane[l] = one_step(lane[l - 1]);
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

}  // namespace

void fill_draws(std::int32_t N, std::int32_t K, std::int32_t* draws) {
  if (N == 0) {
    for (std::int32_t i = 0; i < K; ++i) draws[i] = 0;
    return;
  }
  if (K <= 0) return;
  const std::uint32_t n = magnitude(N);
  if ((n & (n - 1)) == 0) {
    // A power of two: the remainder is the output's low bits, without the multiplications.
    const std::uint32_t low_bits = n - 1;
    fill_lanes(K, draws, [low_bits](std::uint32_t x) { return x & low_bits; });
  } else {
    const divisor d = make_divisor(n);
    fill_lanes(K, draws, [d](std::uint32_t x) { return remainder(x, d); });
  }
}

}  // namespace simulation
