// SPDX-License-Identifier: MIT
// What the yardstick programs share: read trials, N, K and Z from standard input, run the
// trials with their own draws and sort, then scan each trial and print the hits and frequency.
#pragma once

#include <cstdint>
#include <iostream>
#include <vector>

namespace yardstick {

// make_draw(n) gives a callable that returns one value below n; sort(first, last) sorts.
template <typename MakeDraw, typename Sort>
int answer(MakeDraw make_draw, Sort sort) {
  std::int64_t trials = 0;
  std::int32_t n = 0;
  std::int32_t k = 0;
  std::int32_t z = 0;
  if (!(std::cin >> trials >> n >> k >> z) || n < 1 || k < 0) return 1;
  auto draw = make_draw(n);
  std::vector<std::int32_t> draws(static_cast<std::size_t>(k));
  std::int64_t hits = 0;
  for (std::int64_t t = 0; t < trials; ++t) {
    for (auto& d : draws) d = draw();
    sort(draws.begin(), draws.end());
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
  return 0;
}

}  // namespace yardstick
