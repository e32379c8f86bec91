// SPDX-License-Identifier: MIT
// The exact remainder x % d for any 32-bit x and any divisor 0 < d < 2^32, by one reciprocal
// worked out per divisor instead of a division per draw (Lemire, Kaser and Kurz). Internal to
// the simulation library. Both ways of taking the high half of the product give the same value.
#pragma once

#include <cstdint>

namespace simulation {

struct divisor {
  std::uint64_t reciprocal;
  std::uint32_t value;
};

constexpr divisor make_divisor(std::uint32_t d) {
  return {UINT64_MAX / d + 1, d};
}

// The high 64 bits of fraction * d, a 96-bit product, in plain 64-bit arithmetic.
constexpr std::uint32_t high_product_portable(std::uint64_t fraction, std::uint32_t d) {
  const std::uint64_t low = (fraction & 0xFFFFFFFFU) * d;
  const std::uint64_t high = (fraction >> 32) * d;  // at most 2^64 - 2^33 + 1: the sum fits
  return static_cast<std::uint32_t>((high + (low >> 32)) >> 32);
}

constexpr std::uint32_t high_product(std::uint64_t fraction, std::uint32_t d) {
#if defined(__SIZEOF_INT128__)
  __extension__ using wide = unsigned __int128;
  return static_cast<std::uint32_t>((static_cast<wide>(fraction) * d) >> 64);
#else
  return high_product_portable(fraction, d);
#endif
}

constexpr std::uint32_t remainder(std::uint32_t x, divisor d) {
  return high_product(d.reciprocal * x, d.value);
}

constexpr std::uint32_t remainder_portable(std::uint32_t x, divisor d) {
  return high_product_portable(d.reciprocal * x, d.value);
}

}  // namespace simulation
