// SPDX-License-Identifier: MIT
// The question answered as an expert would write it in a few minutes: splitmix64, a
// multiply-shift reduction to the range, Boost's branchless pattern-defeating quicksort and a
// scan. Reads trials, N, K and Z from standard input and prints the hits and their frequency.
#include <boost/sort/pdqsort/pdqsort.hpp>
#include <cstdint>
#include <iostream>
#include <random>
#include <vector>

namespace {

// splitmix64: a Weyl sequence through a 64-bit finaliser.
std::uint64_t next(std::uint64_t& state) {
  constexpr std::uint64_t golden_gamma = 0x9E3779B97F4A7C15;
  std::uint64_t z = state += golden_gamma;
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EB;
  return z ^ (z >> 31);
}

// A value below n from the top 32 bits of one output, without a division.
std::int32_t below(std::uint64_t& state, std::uint32_t n) {
  return static_cast<std::int32_t>(((next(state) >> 32) * n) >> 32);
}

}  // namespace

int main() {
  std::int64_t trials = 0;
  std::int32_t n = 0;
  std::int32_t k = 0;
  std::int32_t z = 0;
  if (!(std::cin >> trials >> n >> k >> z) || n < 1 || k < 0) return 1;
  std::uint64_t state = std::random_device{}();
  std::vector<std::int32_t> draws(static_cast<std::size_t>(k));
  std::int64_t hits = 0;
  for (std::int64_t t = 0; t < trials; ++t) {
    for (auto& d : draws) d = below(state, static_cast<std::uint32_t>(n));
    boost::sort::pdqsort_branchless(draws.begin(), draws.end());
    std::int32_t longest = 1;
    std::int32_t run = 1;
    for (std::size_t i = 1; i < draws.size(); ++i) {
      run = draws[i] == draws[i - 1] ? run + 1 : 1;
      longest = run > longest ? run : longest;
    }
    if (longest == z) ++hits;
  }
  std::cout << hits << " / " << trials << " = "
            << static_cast<double>(hits) / static_cast<double>(trials) << "\n";
}
