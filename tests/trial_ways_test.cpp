// SPDX-License-Identifier: MIT
// Each way's trial loop against the plain model of the run over several workloads and seeds, and
// against the way's three calls it stands for: the same hits, buffer and generator state,
// nothing touched outside the buffer.
#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <vector>

#include "each_way.hpp"
#include "guarded_memory.hpp"
#include "literal_steps.hpp"
#include "sentinel.hpp"
#include "simulation/judging.hpp"
#include "simulation/random_draws.hpp"
#include "sort/sort_draws.hpp"
#include "way_table.hpp"

namespace {

class TrialLoop : public test_support::EachWay {
 protected:
  const simulation::WayTable& table() const { return simulation::table_of(way()); }
};
FREQUENZA_FOR_EACH_WAY(TrialLoop);

}  // namespace

TEST_P(TrialLoop, SameHitsAsThePlainModel) {
  const struct {
    std::int32_t trials, N, K, Z;
  } workloads[] = {
      {20000, 365, 23, 1}, {200, 100000, 2000, 2},  {2000, 4, 200, 60},      {5000, 6, 3, 2},
      {3000, 2, 64, 40},   {500, 10, 1000, 118},    {100, 0, 50, 50},        {100, -1, 9, 9},
      {300, -365, 23, 2},  {50, INT32_MIN, 300, 1}, {50, INT32_MAX, 300, 1}, {1000, 6, 0, 1},
      {2000, 3, 1, 1},     {400, 50, 2, 2},
  };
  for (const std::uint32_t seed : {1U, 20261215U, 0xFFFFFFFFU}) {
    for (const auto& w : workloads) {
      const std::int32_t expected = model::count_hits(seed, w.trials, w.N, w.K, w.Z);
      std::vector<std::int32_t> draws(static_cast<std::size_t>(w.K) + 1);
      draws.back() = frequenza::sentinel_for(w.N);
      simulation::seed_random(seed);
      EXPECT_EQ(simulation::count_hits_with(table(), w.trials, w.N, w.K, w.Z, draws.data()),
                expected)
          << "seed " << seed << ", trials " << w.trials << ", N " << w.N << ", K " << w.K << ", Z "
          << w.Z;
    }
  }
}

TEST_P(TrialLoop, LeavesTheBufferAndTheGeneratorAsTheThreeCalls) {
  // The lengths that the loop of short trials takes, those on either side and some longer ones
  // by words, every kind of N: the same hits, the last trial's buffer and the generator's state
  // as the three calls make.
  const std::int32_t bounds[] = {0, 1, -1, 2, 6, -6, 365, INT32_MAX, INT32_MIN};
  for (const std::int32_t N : bounds) {
    for (const std::int32_t K : {0, 1, 2, 3, 4, 5, 6, 7, 8, 12, 15, 16, 40}) {
      for (const std::int32_t Z : {1, 2, K}) {
        const auto size = static_cast<std::size_t>(K) + 1;
        std::vector<std::int32_t> looped(size, frequenza::sentinel_for(N));
        std::vector<std::int32_t> called = looped;
        simulation::seed_random(7);
        const std::int32_t hits = simulation::count_hits_with(table(), 700, N, K, Z, looped.data());
        const std::int32_t after = simulation::next_random();
        simulation::seed_random(7);
        std::int32_t expected_hits = 0;
        for (int trial = 0; trial < 700; ++trial) {
          simulation::fill_draws_with(table(), N, K, called.data());
          simulation::sort_draws_by(way(), 0, K - 1, called.data());
          if (simulation::max_run_equals(Z, K, called.data())) ++expected_hits;
        }
        const auto where = [&] {
          return testing::Message() << "N = " << N << ", K = " << K << ", Z = " << Z;
        };
        EXPECT_EQ(hits, expected_hits) << where();
        EXPECT_EQ(looped, called) << where();
        EXPECT_EQ(after, simulation::next_random()) << where();
      }
    }
  }
}

TEST_P(TrialLoop, TouchesNothingOutsideTheBuffer) {
  // Every length of the loop of short trials and some by words, the buffer flush against an
  // inaccessible page on either side: a fault is this test's failure. The sentinel is kept.
  using test_support::GuardedInts;
  for (const auto flush : {GuardedInts::Flush::left, GuardedInts::Flush::right}) {
    for (std::int32_t K = 1; K <= 40; ++K) {
      const std::int32_t sentinel = frequenza::sentinel_for(365);
      GuardedInts buffer(std::vector<std::int32_t>(static_cast<std::size_t>(K) + 1, sentinel),
                         flush);
      simulation::seed_random(11);
      simulation::count_hits_with(table(), 50, 365, K, 2, buffer.data());
      EXPECT_EQ(buffer.data()[K], sentinel) << "K = " << K;
    }
  }
}
