// SPDX-License-Identifier: MIT
// The fill of every target: four lanes of the generator side by side, each draw the output
// reduced modulo the magnitude of N. Internal to the simulation library; the fill and the loop
// of short trials take it, each on the generator's one state.
#pragma once

#include <cstdint>

#include "compiler.hpp"
#include "exact_remainder.hpp"
#include "generator.hpp"

namespace simulation::four_lanes {

// The generator's states that the fill advances side by side, each that many steps at a time.
inline constexpr int states_side_by_side = 4;
inline constexpr generator::Jump one_step = generator::jump_of(1);
inline constexpr generator::Jump two_steps = generator::jump_of(2);
inline constexpr generator::Jump three_steps = generator::jump_of(3);
inline constexpr generator::Jump lane_step = generator::jump_of(states_side_by_side);
static_assert(states_side_by_side == 4,
              "the first lanes are started by the jumps of one to four steps");

// The magnitude of n; the 32-bit remainder of a non-negative dividend ignores the sign.
constexpr std::uint32_t magnitude(std::int32_t n) {
  const auto bits = static_cast<std::uint32_t>(n);
  return n < 0 ? 0U - bits : bits;
}

// Calls use(reduce) with the reduction of an output modulo n >= 1: for a power of two its low
// bits, without the multiplications; otherwise the remainder by a reciprocal worked out here.
template <typename Use>
SIMULATION_ALWAYS_INLINE auto with_reduction(std::uint32_t n, Use use) {
  if ((n & (n - 1)) == 0) {
    const std::uint32_t low_bits = n - 1;
    return use([low_bits](std::uint32_t x) { return x & low_bits; });
  }
  const divisor d = make_divisor(n);
  return use([d](std::uint32_t x) { return remainder(x, d); });
}

// Writes reduce(output) of the next K steps from `state` into draws[0..K-1] and leaves `state`
// after them. Lane l holds the state of draw i + l: independent chains of multiplies, where one
// state after another would wait for each step in turn. The last draws, fewer than a lane count,
// come from the first lanes as they stand. The lanes are named, not an array, so that they stay
// in registers and a short trial's call needs no frame. Precondition: K >= 1.
template <typename Reduce>
SIMULATION_ALWAYS_INLINE void fill(std::uint64_t& state, std::int32_t K, std::int32_t* draws,
                                   Reduce reduce) {
  const auto draw = [reduce](std::uint64_t s) {
    return static_cast<std::int32_t>(reduce(generator::output_of(s)));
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

}  // namespace simulation::four_lanes
