// SPDX-License-Identifier: MIT
// The test of a trial's longest run: the answer for every Z against the written scan, and
// nothing read past the sentinel slot.
#include "simulation/judging.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstdint>
#include <random>
#include <vector>

#include "guarded_memory.hpp"
#include "literal_steps.hpp"

using namespace simulation;
using test_support::GuardedInts;

namespace {

using Ints = std::vector<std::int32_t>;

}  // namespace

TEST(MaxRunEquals, LongestRunOverZ) {
  // Each buffer ends with its sentinel slot; `longest` is the only Z that answers true.
  const struct {
    Ints draws_and_sentinel;
    std::int32_t longest;
  } cases[] = {
      {{0, 0, 1, 3, 3, 3, 5}, 3},  // longest run closed by the sentinel
      {{0, 2, 2, 2, 5}, 3},
      {{1, 1, 1, 2, 3}, 3},  // longest run at the start
      {{4, 2}, 1},           // K = 1
      {{0, 0, 0, 0, 1}, 4},  // all equal
      {{0, 1, 2, 3, 4}, 1},  // all different
      {{1, 0, 1, 2}, 1},     // unsorted: adjacent runs only
      {{2, 2, 5, 5, 7, 7, 7, 7, 8}, 4},
      {{7, 7, 7, 7}, 1},  // a run the sentinel does not close is not counted
  };
  for (const auto& c : cases) {
    const auto K = static_cast<std::int32_t>(c.draws_and_sentinel.size()) - 1;
    for (std::int32_t Z = -2; Z <= K + 2; ++Z) {
      EXPECT_EQ(max_run_equals(Z, K, c.draws_and_sentinel.data()), Z == c.longest)
          << "Z = " << Z << " on " << testing::PrintToString(c.draws_and_sentinel);
    }
    EXPECT_FALSE(max_run_equals(INT32_MIN, K, c.draws_and_sentinel.data()));
  }
}

TEST(MaxRunEquals, NoDrawsReadNothingAndCountAsOne) {
  GuardedInts buffer(1, GuardedInts::Flush::left);
  for (const std::int32_t K : {0, -1, INT32_MIN}) {
    EXPECT_TRUE(max_run_equals(1, K, buffer.inaccessible()));
    EXPECT_FALSE(max_run_equals(0, K, buffer.inaccessible()));
    EXPECT_FALSE(max_run_equals(2, K, buffer.inaccessible()));
  }
}

TEST(MaxRunEquals, ReadsNoFurtherThanTheSentinel) {
  // Every Z, the ones that can never be the answer too, between guard pages on either side.
  for (const auto flush : {GuardedInts::Flush::right, GuardedInts::Flush::left}) {
    GuardedInts buffer(Ints{3, 3, 3, 4}, flush);
    for (const std::int32_t Z : {INT32_MIN, -1, 0, 1, 2, 3, 4, 5, INT32_MAX})
      EXPECT_EQ(max_run_equals(Z, 3, buffer.data()), Z == 3) << "Z = " << Z;
  }
}

TEST(MaxRunEquals, SameAnswerAsTheWrittenScanOnSortedTrials) {
  // Sorted trials of every density, each with its sentinel, and every Z around the longest run;
  // also trials whose sentinel equals the last draw, which the scan does not close.
  std::mt19937 random(20261216);
  for (int round = 0; round < 20000; ++round) {
    const auto K = static_cast<std::int32_t>(random() % 80);
    const auto values = static_cast<std::int32_t>(1 + random() % (round % 5 == 0 ? 3 : 200));
    Ints d(static_cast<std::size_t>(K) + 1);
    for (auto& v : d) v = static_cast<std::int32_t>(random() % static_cast<unsigned>(values));
    std::sort(d.begin(), d.end() - 1);
    d.back() = round % 7 == 0 && K > 0 ? d[static_cast<std::size_t>(K) - 1] : values;
    for (std::int32_t Z = -1; Z <= K + 2; ++Z) {
      ASSERT_EQ(max_run_equals(Z, K, d.data()), model::longest_run_is(Z, K, d.data()))
          << "Z = " << Z << " on " << testing::PrintToString(d);
    }
  }
}

TEST(MaxRunEquals, SameAnswerAsTheWrittenScanWithOneDescentAnywhere) {
  // Sorted trials but for one pair out of order, wherever it stands: the answer is the scan's.
  std::mt19937 random(20261217);
  for (std::int32_t K = 2; K <= 40; ++K) {
    for (std::int32_t at = 0; at + 1 < K; ++at) {
      Ints d(static_cast<std::size_t>(K) + 1);
      for (auto& v : d) v = static_cast<std::int32_t>(random() % 6);
      std::sort(d.begin(), d.end() - 1);
      const auto i = static_cast<std::size_t>(at);
      d[i + 1] = d[i] - 1;
      d.back() = 100;
      for (std::int32_t Z = 0; Z <= K + 1; ++Z) {
        ASSERT_EQ(max_run_equals(Z, K, d.data()), model::longest_run_is(Z, K, d.data()))
            << "Z = " << Z << " on " << testing::PrintToString(d);
      }
    }
  }
}

TEST(MaxRunEquals, LongSortedTrialReadsNoFurtherThanTheSentinel) {
  Ints values(4001);
  for (std::size_t i = 0; i < values.size(); ++i) values[i] = static_cast<std::int32_t>(i / 3);
  values.back() = 5000;
  for (const auto flush : {GuardedInts::Flush::right, GuardedInts::Flush::left}) {
    GuardedInts buffer(values, flush);
    for (const std::int32_t Z : {INT32_MIN, -1, 0, 1, 2, 3, 4, 4000, 4001})
      EXPECT_EQ(max_run_equals(Z, 4000, buffer.data()), Z == 3) << "Z = " << Z;
  }
}
