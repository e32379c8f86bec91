// SPDX-License-Identifier: MIT
// The expert yardsticks' draws: splitmix64, a Weyl sequence through a 64-bit finaliser, and a
// value below n from the top 32 bits of one output by a multiply-shift, without a division.
#pragma once

#include <cstdint>
#include <random>

namespace yardstick {

inline std::uint64_t splitmix64(std::uint64_t& state) {
  constexpr std::uint64_t golden_gamma = 0x9E3779B97F4A7C15;
  std::uint64_t z = state += golden_gamma;
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EB;
  return z ^ (z >> 31);
}

// A callable that returns one value below n each time, seeded from the system.
inline auto splitmix_draws(std::int32_t n) {
  return [state = std::uint64_t{std::random_device{}()},
          range = static_cast<std::uint64_t>(n)]() mutable {
    return static_cast<std::int32_t>(((splitmix64(state) >> 32) * range) >> 32);
  };
}

}  // namespace yardstick
