// SPDX-License-Identifier: MIT
// The generator's step and its jumps: a jump of s steps is one step of another linear
// congruential generator, so lanes of the fill start and advance without waiting on one another.
// Internal to the simulation library.
#pragma once

#include <cstdint>

namespace simulation::generator {

// The step's multiplier: high word 346, low word 20021.
constexpr std::uint64_t multiplier = 0x0000015A00004E35;
// The step's increment; with the multiplier 1 mod 4 it gives the full period 2^64.
constexpr std::uint64_t increment = 1;
// The output keeps bits 32 to 62 of the state.
constexpr std::uint32_t output_mask = 0x7FFFFFFF;

constexpr std::uint32_t output_of(std::uint64_t state) {
  return static_cast<std::uint32_t>(state >> 32) & output_mask;
}

// steps steps in one: x * A + C with A = M^steps and C = (M^(steps-1) + ... + M + 1) * increment.
struct Jump {
  std::uint64_t multiplier;
  std::uint64_t increment;

  constexpr std::uint64_t operator()(std::uint64_t x) const { return x * multiplier + increment; }
};

constexpr Jump jump_of(int steps) {
  Jump j{1, 0};
  for (int s = 0; s < steps; ++s)
    j = {j.multiplier * generator::multiplier, j.increment * generator::multiplier + increment};
  return j;
}

}  // namespace simulation::generator
