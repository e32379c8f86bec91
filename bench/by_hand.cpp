// SPDX-License-Identifier: MIT
// The question answered as one would write it by hand with the standard library: std::mt19937,
// std::uniform_int_distribution and std::sort.
#include <algorithm>
#include <cstdint>
#include <random>

#include "yardstick.hpp"

int main() {
  return yardstick::answer(
      [](std::int32_t n) {
        return [engine = std::mt19937(std::random_device{}()),
                value = std::uniform_int_distribution<std::int32_t>(0, n - 1)]() mutable {
          return value(engine);
        };
      },
      [](auto first, auto last) { std::sort(first, last); });
}
