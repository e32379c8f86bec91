// SPDX-License-Identifier: MIT
// The sort of a trial's draws: each way against the written steps, and what it reads, writes
// and needs of the stack.
#include "simulation/judging.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstdint>
#include <random>
#include <vector>

#include "each_way.hpp"
#include "guarded_memory.hpp"
#include "literal_steps.hpp"
#include "partition_cases.hpp"
#include "sort/sort_draws.hpp"
#include "stack_limit.hpp"

using namespace simulation;
using test_support::GuardedInts;

namespace {

using Ints = std::vector<std::int32_t>;

Ints sorted_copy(Ints values) {
  sort_draws(0, static_cast<std::int32_t>(values.size()) - 1, values.data());
  return values;
}

// Levels of recursion of the written steps on `values`, counting calls on ranges of fewer than
// two: both sides recursive, each split where the partition puts the pivot.
int sort_depth(Ints& values, std::int32_t lo, std::int32_t hi) {
  if (hi - lo <= 0) return 1;
  const std::int32_t k = partition_draws_by(Way::baseline, lo, hi, values.data());
  return 1 + std::max(sort_depth(values, lo, k - 1), sort_depth(values, k + 1, hi));
}

int sort_depth(Ints values) {
  return sort_depth(values, 0, static_cast<std::int32_t>(values.size()) - 1);
}

int floor_log2_plus_one(std::size_t n) {
  int levels = 0;
  for (; n > 0; n /= 2) ++levels;
  return levels;
}

Ints ascending(std::int32_t n) {
  Ints v(static_cast<std::size_t>(n));
  for (std::int32_t i = 0; i < n; ++i) v[static_cast<std::size_t>(i)] = i;
  return v;
}

// The odd values rising, then the even values falling to 0: the middle value is the largest at
// every level, so the sort recurses once per element.
Ints odd_up_even_down(std::int32_t n) {
  Ints v;
  for (std::int32_t x = 1; x < n; x += 2) v.push_back(x);
  for (std::int32_t x = (n - 1) / 2 * 2; x >= 0; x -= 2) v.push_back(x);
  return v;
}

class SortWay : public test_support::EachWay {
 protected:
  void sort(std::int32_t lo, std::int32_t hi, std::int32_t* draws) const {
    sort_draws_by(way(), lo, hi, draws);
  }
  std::int32_t partition(std::int32_t lo, std::int32_t hi, std::int32_t* draws) const {
    return partition_draws_by(way(), lo, hi, draws);
  }
};
FREQUENZA_FOR_EACH_WAY(SortWay);

}  // namespace

TEST_P(SortWay, ExamplesOfEachPhase) {
  Ints a = {6, 7, 3, 2, 5, 1, 4};
  EXPECT_EQ(partition(0, 6, a.data()), 1);
  EXPECT_EQ(a, (Ints{1, 2, 5, 3, 7, 4, 6}));
  Ints b = {4, 2, 5, 8, 3, 9, 1};
  EXPECT_EQ(partition(0, 6, b.data()), 5);
  EXPECT_EQ(b, (Ints{4, 2, 5, 3, 1, 8, 9}));
}

TEST_P(SortWay, EveryPartitionHasTheWrittenStepsArrangement) {
  // Every element of every partition where the steps leave it, in the code that ships; the
  // probed build's test of the positions written runs the same cases.
  test_support::for_each_random_partition(99, 200000, [&](const test_support::PartitionCase& c) {
    Ints expected = c.input;
    Ints actual = c.input;
    const std::int32_t expected_k = model::partition(c.lo, c.hi, expected.data());
    EXPECT_EQ(partition(c.lo, c.hi, actual.data()), expected_k)
        << "lo " << c.lo << ", input " << testing::PrintToString(c.input);
    EXPECT_EQ(actual, expected) << "lo " << c.lo << ", input " << testing::PrintToString(c.input);
    return !HasFailure();
  });
}

TEST(SortDraws, SmallCases) {
  EXPECT_EQ(sorted_copy({5, 3}), (Ints{3, 5}));
  EXPECT_EQ(sorted_copy({2, 1, 0}), (Ints{0, 1, 2}));
  EXPECT_EQ(sorted_copy({1, 0, 0}), (Ints{0, 0, 1}));
  EXPECT_EQ(sorted_copy({6, 7, 3, 2, 5, 1, 4}), (Ints{1, 2, 3, 4, 5, 6, 7}));
  EXPECT_EQ(sorted_copy({4, 2, 5, 8, 3, 9, 1}), (Ints{1, 2, 3, 4, 5, 8, 9}));
  EXPECT_EQ(sorted_copy({1, 3, 5, 7, 9, 8, 6, 4, 2, 0}), ascending(10));
  EXPECT_EQ(sorted_copy({INT32_MAX, INT32_MIN, 0, -1, INT32_MIN}),
            (Ints{INT32_MIN, INT32_MIN, -1, 0, INT32_MAX}));
}

TEST(SortDraws, AgreesWithStdSort) {
  std::mt19937 rng(2024);
  struct Range {
    std::int32_t low, high;
  };
  const Range ranges[] = {
      {0, 0}, {0, 1}, {0, 3}, {0, 9}, {0, 364}, {-5, 5}, {INT32_MIN, INT32_MAX}};
  for (int round = 0; round < 3000; ++round) {
    const auto size = static_cast<std::size_t>(round % 3 == 0 ? rng() % 2000 : rng() % 40);
    const Range r = ranges[static_cast<std::size_t>(round) % std::size(ranges)];
    std::uniform_int_distribution<std::int32_t> value(r.low, r.high);
    Ints input(size);
    for (auto& x : input) x = value(rng);
    if (round % 11 == 5) std::sort(input.rbegin(), input.rend());
    Ints expected = input;
    std::sort(expected.begin(), expected.end());
    ASSERT_EQ(sorted_copy(input), expected)
        << "first mismatch, input of size " << size << testing::PrintToString(input);
  }
}

TEST_P(SortWay, NoAccessForEmptyOrSingleRanges) {
  // The buffer's one page is inaccessible: any read or write of it faults, and the test dies
  // with that signal, its failure.
  GuardedInts buffer(1, GuardedInts::Flush::left);
  sort(0, -1, buffer.inaccessible());
  sort(0, 0, buffer.inaccessible());
  sort(5, 5, buffer.inaccessible());
  sort(3, INT32_MIN, buffer.inaccessible());
}

TEST_P(SortWay, NoWriteForOrderedOrConstantRanges) {
  const std::int32_t sizes[] = {3, 7, 1024, 4097};
  for (const std::int32_t n : sizes) {
    const Ints cases[] = {ascending(n), Ints(static_cast<std::size_t>(n), 42)};
    for (const Ints& values : cases) {
      GuardedInts buffer(values, GuardedInts::Flush::left);
      // Read-only: a write, even of the value already there, faults and kills the test.
      buffer.make_read_only();
      sort(0, static_cast<std::int32_t>(values.size()) - 1, buffer.data());
      EXPECT_EQ(buffer.values(), values) << "n = " << n;
    }
  }
  for (const Ints& pair : {Ints{3, 5}, Ints{4, 4}}) {
    GuardedInts buffer(pair, GuardedInts::Flush::left);
    buffer.make_read_only();
    sort(0, 1, buffer.data());
    EXPECT_EQ(buffer.values(), pair);
  }
}

TEST_P(SortWay, SubRangeTouchesNothingOutside) {
  // One page of draws between guard pages; the pointer is shifted so the range starts at lo.
  std::mt19937 rng(7);
  const std::int32_t page_ints = static_cast<std::int32_t>(GuardedInts::page_size() / 4);
  for (const std::int32_t lo : {1, 17, 100000}) {
    Ints values(static_cast<std::size_t>(page_ints));
    for (auto& x : values) x = static_cast<std::int32_t>(rng() % 50);
    GuardedInts buffer(values, GuardedInts::Flush::left);
    sort(lo, lo + page_ints - 1, buffer.shifted_for(lo));
    std::sort(values.begin(), values.end());
    EXPECT_EQ(buffer.values(), values) << "lo = " << lo;
  }
}

TEST_P(SortWay, NoReadOutsideTheRangeAtAnySize) {
  // The range flush against a guard page at either end, so that a read past it faults: every
  // size up to 400 and some longer, on few values, many values, and a pivot below or above all
  // the rest, so that each phase's last word of comparisons ends at every place near the ends.
  std::mt19937 rng(11);
  std::vector<std::int32_t> sizes;
  for (std::int32_t n = 1; n <= 400; ++n) sizes.push_back(n);
  for (const std::int32_t n : {511, 512, 513, 1000, 4099}) sizes.push_back(n);
  for (const std::int32_t n : sizes) {
    for (int shape = 0; shape < 4; ++shape) {
      Ints values(static_cast<std::size_t>(n));
      for (auto& x : values) x = static_cast<std::int32_t>(rng() % (shape == 0 ? 3 : 100000));
      if (shape == 2) values[static_cast<std::size_t>(n - 1) / 2] = -1;
      if (shape == 3) values[static_cast<std::size_t>(n - 1) / 2] = 100000;
      Ints expected = values;
      std::sort(expected.begin(), expected.end());
      for (const auto flush : {GuardedInts::Flush::left, GuardedInts::Flush::right}) {
        GuardedInts buffer(values, flush);
        sort(0, n - 1, buffer.data());
        ASSERT_EQ(buffer.values(), expected) << "size " << n << ", shape " << shape;
      }
    }
  }
}

TEST_P(SortWay, OneValueWithOneOtherAnywhere) {
  // A range of one value but for one element, at every place of every length: the check for a
  // range of one value must look at every element.
  for (std::int32_t n = 2; n <= 72; ++n) {
    for (std::int32_t at = 0; at < n; ++at) {
      for (const std::int32_t other : {-1, 1}) {
        Ints values(static_cast<std::size_t>(n), 0);
        values[static_cast<std::size_t>(at)] = other;
        Ints expected = values;
        std::sort(expected.begin(), expected.end());
        sort(0, n - 1, values.data());
        ASSERT_EQ(values, expected) << "length " << n << ", " << other << " at " << at;
      }
    }
  }
}

TEST_P(SortWay, RecursionOncePerElementFitsTheUsualStack) {
  // 150,000 levels fit the usual 8 MiB when a level holds little more than its bounds and working
  // values, under 56 bytes: shown by a fifth of the levels in 1,600 KiB, which holds 54 bytes a
  // level, at a twenty-fifth of the work, since the work grows with the square of the levels.
  if (!test_support::frames_are_lean()) GTEST_SKIP() << test_support::why_frames_are_not_lean();
  constexpr std::int32_t n = 30000;
  Ints values = odd_up_even_down(n);
  test_support::run_with_stack(1600 << 10, [&] { sort(0, n - 1, values.data()); });
  Ints expected(static_cast<std::size_t>(n));
  for (std::int32_t x = 0; x < n; ++x) expected[static_cast<std::size_t>(x)] = x;
  EXPECT_EQ(values, expected);
}

TEST(Partition, SplitsGiveTheStatedRecursionDepth) {
  EXPECT_EQ(sort_depth(odd_up_even_down(10)), 10);
  EXPECT_EQ(odd_up_even_down(10), (Ints{1, 3, 5, 7, 9, 8, 6, 4, 2, 0}));
  for (const std::int32_t n : {1, 2, 3, 10, 1000, 4096, 100001}) {
    Ints descending = ascending(n);
    std::reverse(descending.begin(), descending.end());
    const int expected = floor_log2_plus_one(static_cast<std::size_t>(n));
    EXPECT_EQ(sort_depth(Ints(static_cast<std::size_t>(n), 9)), expected) << "constant " << n;
    EXPECT_EQ(sort_depth(ascending(n)), expected) << "ascending " << n;
    EXPECT_EQ(sort_depth(descending), expected) << "descending " << n;
  }
}
