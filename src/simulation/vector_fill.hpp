// SPDX-License-Identifier: MIT
// What the fills by vectors share: the jumps that start each lane of their chains, and the
// quotient of a 31-bit output by a product and a shift. Plain code, built for the baseline.
// Internal to the simulation library.
#pragma once

#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>

#include "generator.hpp"

namespace simulation::vector_fill {

// The jumps of 1 to `count` steps, lane by lane, aligned for a vector's load.
template <int count>
struct FirstJumps {
  alignas(64) std::array<std::uint64_t, count> multiplier;
  alignas(64) std::array<std::uint64_t, count> increment;
};

template <int count>
constexpr FirstJumps<count> first_jumps_of() {
  FirstJumps<count> f{};
  for (int l = 0; l < count; ++l) {
    const generator::Jump j = generator::jump_of(l + 1);
    f.multiplier[static_cast<std::size_t>(l)] = j.multiplier;
    f.increment[static_cast<std::size_t>(l)] = j.increment;
  }
  return f;
}

// The quotient of a 31-bit output by d, for d >= 3 not a power of two, as a product and a
// shift: with l = ceil(log2 d), m = ceil(2^(31 + l) / d) fits in 32 bits and floor(x * m /
// 2^(31 + l)) is floor(x / d) for every x below 2^31 (Granlund and Montgomery), so that a
// vector's quotients take two 32-bit multiplies, where the four lanes' reciprocal needs a 64-bit
// product's high half.
struct Quotient {
  std::uint64_t multiplier;
  std::uint64_t shift;
};

constexpr Quotient quotient_by(std::uint32_t d) {
  const auto l = static_cast<std::uint64_t>(32 - std::countl_zero(d - 1));
  return {((std::uint64_t{1} << (31 + l)) + d - 1) / d, 31 + l};
}

}  // namespace simulation::vector_fill
