// SPDX-License-Identifier: MIT
// The run's trial loop as the program takes it: the sentinel slot that closes its last run, and
// no allocation. Each way's loop is held to the plain model and to the three calls in the engine's
// tests.
#include "simulation/trials.hpp"
#include "sentinel.hpp"

#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <vector>

#include "allocation_count.hpp"
#include "simulation/random_draws.hpp"

TEST(TrialRun, SentinelSlot) {
  EXPECT_EQ(frequenza::sentinel_for(6), 7);
  EXPECT_EQ(frequenza::sentinel_for(0), 1);
  EXPECT_EQ(frequenza::sentinel_for(-1), 1);
  EXPECT_EQ(frequenza::sentinel_for(-2), -1);
  EXPECT_EQ(frequenza::sentinel_for(INT32_MAX), INT32_MIN);
}

TEST(TrialRun, AllocatesNothing) {
  std::vector<std::int32_t> draws(2001);
  draws.back() = frequenza::sentinel_for(100000);
  simulation::seed_random(3);
  const std::size_t before = allocation_count::now().allocations;
  simulation::count_hits(200, 100000, 2000, 2, draws.data());
  EXPECT_EQ(allocation_count::now().allocations, before);
}
