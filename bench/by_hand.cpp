// SPDX-License-Identifier: MIT
// The question answered as one would write it by hand with the standard library: reads
// trials, N, K and Z from standard input and prints the hits and their frequency.
#include <algorithm>
#include <cstdint>
#include <iostream>
#include <random>
#include <vector>

int main() {
  std::int64_t trials = 0;
  std::int32_t n = 0;
  std::int32_t k = 0;
  std::int32_t z = 0;
  if (!(std::cin >> trials >> n >> k >> z) || n < 1 || k < 0) return 1;
  std::mt19937 engine(std::random_device{}());
  std::uniform_int_distribution<std::int32_t> value(0, n - 1);
  std::vector<std::int32_t> draws(static_cast<std::size_t>(k));
  std::int64_t hits = 0;
  for (std::int64_t t = 0; t < trials; ++t) {
    for (auto& d : draws) d = value(engine);
    std::sort(draws.begin(), draws.end());
    std::int32_t longest = 1;
    std::int32_t run = 1;
    for (std::size_t i = 1; i < draws.size(); ++i) {
      run = draws[i] == draws[i - 1] ? run + 1 : 1;
      longest = std::max(longest, run);
    }
    if (longest == z) ++hits;
  }
  std::cout << hits << " / " << trials << " = "
            << static_cast<double>(hits) / static_cast<double>(trials) << "\n";
}
