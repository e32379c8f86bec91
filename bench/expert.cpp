// SPDX-License-Identifier: MIT
// The question answered as an expert would write it in a few minutes: splitmix64, a
// multiply-shift reduction to the range and Boost's branchless pattern-defeating quicksort.
#include <boost/sort/pdqsort/pdqsort.hpp>
#include <cstdint>
#include <random>

#include "yardstick.hpp"

namespace {

// splitmix64: a Weyl sequence through a 64-bit finaliser.
std::uint64_t next(std::uint64_t& state) {
  constexpr std::uint64_t golden_gamma = 0x9E3779B97F4A7C15;
  std::uint64_t z = state += golden_gamma;
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EB;
  return z ^ (z >> 31);
}

}  // namespace

int main() {
  return yardstick::answer(
      [](std::int32_t n) {
        // A value below n from the top 32 bits of one output, without a division.
        return [state = std::uint64_t{std::random_device{}()},
                range = static_cast<std::uint64_t>(n)]() mutable {
          return static_cast<std::int32_t>(((next(state) >> 32) * range) >> 32);
        };
      },
      [](auto first, auto last) { boost::sort::pdqsort_branchless(first, last); });
}
