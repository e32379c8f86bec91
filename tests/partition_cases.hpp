// SPDX-License-Identifier: MIT
// The random partitions that every way is held to, both as it ships and in its probed build:
// ranges of 2 to 61 elements from lo 0 to 2, one in three of 1 to 3 values, the others of 1,000.
#pragma once

#include <cstdint>
#include <random>
#include <vector>

namespace test_support {

struct PartitionCase {
  std::vector<std::int32_t> input;  // the buffer, from index 0
  std::int32_t lo;
  std::int32_t hi;
};

// Calls check(c) on `rounds` such cases made from `seed`, until it returns false.
template <typename Check>
void for_each_random_partition(std::uint32_t seed, int rounds, Check check) {
  std::mt19937 rng(seed);
  for (int round = 0; round < rounds; ++round) {
    const auto size = static_cast<std::int32_t>(2 + rng() % 60);
    const auto lo = static_cast<std::int32_t>(rng() % 3);
    const auto range =
        static_cast<std::uint32_t>(round % 3 == 0 ? 1 + rng() % 3 : 1 + rng() % 1000);
    PartitionCase c{std::vector<std::int32_t>(static_cast<std::size_t>(lo + size)), lo,
                    lo + size - 1};
    for (auto& x : c.input) x = static_cast<std::int32_t>(rng() % range);
    if (!check(c)) return;
  }
}

}  // namespace test_support
