// SPDX-License-Identifier: MIT
#include "simulation/random_draws.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstdint>
#include <numeric>
#include <random>
#include <vector>

#include "each_way.hpp"
#include "exact_remainder.hpp"
#include "guarded_memory.hpp"
#include "page_placement.hpp"
#include "page_windows.hpp"
#include "way_table.hpp"

using namespace simulation;
using test_support::GuardedInts;

namespace {

// The outputs that follow the seed 1.
const std::vector<std::int32_t> seed_one_outputs = {346, 13854878, 1621890440, 816282396,
                                                    1778554774};

std::vector<std::int32_t> outputs_after(std::uint32_t seed, int count) {
  seed_random(seed);
  std::vector<std::int32_t> out;
  out.reserve(static_cast<std::size_t>(count));
  for (int i = 0; i < count; ++i) out.push_back(next_random());
  return out;
}

class FillWay : public test_support::EachWay {};
FREQUENZA_FOR_EACH_WAY(FillWay);

}  // namespace

TEST(Generator, CheckValuesAfterSeedOne) {
  EXPECT_EQ(outputs_after(1, 5), seed_one_outputs);
}

TEST(Generator, SeedZeroGivesZeroThenTheSeedOneSequence) {
  std::vector<std::int32_t> expected = {0};
  expected.insert(expected.end(), seed_one_outputs.begin(), seed_one_outputs.end());
  EXPECT_EQ(outputs_after(0, 6), expected);
}

TEST(Generator, UnseededStateIsOne) {
#ifdef FREQUENZA_EMULATED
  GTEST_SKIP() << "a fresh copy of this program cannot be started without its emulator";
#endif
  // The threadsafe style runs the statement in a freshly started copy of this program.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(std::exit(next_random() == 346 ? 0 : 1), testing::ExitedWithCode(0), "");
}

TEST(Generator, OutputIsBits32To62OfTheState) {
  // This seed makes the new state 0x7FFFFFFF17FC1373: the largest output.
  seed_random(3829472234U);
  EXPECT_EQ(next_random(), INT32_MAX);
  // After the seed 1 the third and fourth high words, 0xE0AC1588 and 0xB0A77B1C, have bit 31
  // set: the outputs lose it, the state keeps it for the step after.
  seed_random(1);
  next_random();
  next_random();
  EXPECT_EQ(next_random(), 0x60AC1588);
  EXPECT_EQ(next_random(), 0x30A77B1C);
}

TEST(RandomBelow, DrawsForSixAfterSeedOne) {
  seed_random(1);
  std::vector<std::int32_t> draws(5);
  for (auto& d : draws) d = random_below(6);
  EXPECT_EQ(draws, (std::vector<std::int32_t>{4, 2, 2, 0, 4}));
}

TEST(RandomBelow, BoundZeroGivesZeroWithoutAStep) {
  seed_random(1);
  EXPECT_EQ(random_below(0), 0);
  EXPECT_EQ(next_random(), 346);
}

TEST(RandomBelow, SignedRemainderOfTheOutput) {
  // The seed 3829472234 makes the first output 2^31 - 1.
  const struct {
    std::int32_t n;
    std::uint32_t seed;
    int skipped;  // outputs taken before the draw
    std::int32_t draw;
  } cases[] = {
      {1, 1, 0, 0},                            // output 346
      {-1, 1, 0, 0},                           //
      {-6, 1, 0, 4},                           // the draw for 6
      {7, 1, 0, 3},                            //
      {INT32_MIN, 1, 2, 1621890440},           // the output itself
      {INT32_MAX, 1, 2, 1621890440},           //
      {INT32_MAX, 3829472234U, 0, 0},          // output 2^31 - 1
      {INT32_MIN, 3829472234U, 0, INT32_MAX},  //
  };
  for (const auto& c : cases) {
    seed_random(c.seed);
    for (int s = 0; s < c.skipped; ++s) next_random();
    EXPECT_EQ(random_below(c.n), c.draw) << "n = " << c.n << ", seed " << c.seed;
  }
}

TEST_P(FillWay, MatchesOneDrawPerElement) {
  // The reductions of every way must give exactly the remainder of each output: edge bounds,
  // and random ones of every length in bits, each way the machine has.
  std::vector<std::int32_t> bounds = {1,
                                      -1,
                                      2,
                                      3,
                                      6,
                                      -6,
                                      7,
                                      365,
                                      1000,
                                      65536,
                                      100000,
                                      1 << 30,
                                      -1000,
                                      2147483647,
                                      INT32_MIN,
                                      123456789,
                                      -99999999,
                                      46341,
                                      65535,
                                      65537,
                                      (1 << 30) - 1,
                                      (1 << 30) + 1};
  std::mt19937 rng(8);
  for (int i = 0; i < 300; ++i)
    bounds.push_back(static_cast<std::int32_t>((rng() >> (i % 31)) | 1U));
  constexpr std::int32_t K = 4000;
  for (const std::int32_t N : bounds) {
    seed_random(12345);
    std::vector<std::int32_t> expected(K);
    for (auto& e : expected) e = random_below(N);
    const std::int32_t after_expected = next_random();
    seed_random(12345);
    std::vector<std::int32_t> actual(K);
    fill_draws_with(table_of(way()), N, K, actual.data());
    ASSERT_EQ(actual, expected) << "N = " << N;
    EXPECT_EQ(next_random(), after_expected) << "N = " << N << ": not K steps";
  }
}

TEST(FillDraws, CheckDrawsForSixAndMinusSix) {
  for (const std::int32_t N : {6, -6}) {
    seed_random(1);
    std::vector<std::int32_t> draws(5);
    fill_draws(N, 5, draws.data());
    EXPECT_EQ(draws, (std::vector<std::int32_t>{4, 2, 2, 0, 4})) << "N = " << N;
  }
}

TEST(FillDraws, LeavesTheSentinelSlotAlone) {
  // The element after K-1 lies in a guard page: writing it would fault. K on each side of the
  // lane counts' multiples, so that the last draws are a vector's part.
  for (std::int32_t K = 1000; K <= 1007; ++K) {
    GuardedInts buffer(static_cast<std::size_t>(K), GuardedInts::Flush::right);
    for (const std::int32_t N : {0, 1, 6, INT32_MIN}) {
      seed_random(7);
      fill_draws(N, K, buffer.data());
      for (const std::int32_t d : buffer.values()) {
        ASSERT_GE(d, 0) << "K = " << K;
        if (N != 0 && N != INT32_MIN) {
          ASSERT_LT(d, N) << "K = " << K;
        }
      }
    }
  }
}

TEST(FillDraws, NothingForNoDraws) {
  GuardedInts buffer(1, GuardedInts::Flush::left);
  for (const std::int32_t K : {0, -1, INT32_MIN}) {
    seed_random(1);
    fill_draws(6, K, buffer.inaccessible());
    EXPECT_EQ(next_random(), 346) << "K = " << K << " stepped the generator";
  }
}

TEST(FillDraws, BoundZeroGivesZerosWithoutSteps) {
  seed_random(1);
  std::vector<std::int32_t> draws(50, -7);
  for (int trial = 0; trial < 3; ++trial) fill_draws(0, 50, draws.data());
  EXPECT_EQ(draws, std::vector<std::int32_t>(50, 0));
  EXPECT_EQ(next_random(), 346);
}

TEST(ExactRemainder, BothWaysAgreeWithTheDivision) {
  // The per-divisor reciprocal, with the wide product where the compiler has one and with plain
  // 64-bit arithmetic, against the remainder of a division, over edge and random operands.
  std::mt19937_64 rng(31);
  std::vector<std::uint32_t> divisors = {
      1,     2,      3,          6,           7,           365,         65535,
      65536, 100000, 0x7FFFFFFF, 0x80000000U, 0x80000001U, 0xFFFFFFFEU, 0xFFFFFFFFU};
  for (int i = 0; i < 200; ++i)
    divisors.push_back(static_cast<std::uint32_t>(rng() >> (i % 32)) | 1U);
  for (const std::uint32_t d : divisors) {
    const divisor r = make_divisor(d);
    std::vector<std::uint32_t> dividends = {0, 1, d - 1, d, 0x7FFFFFFF, 0xFFFFFFFFU};
    for (int i = 0; i < 2000; ++i) dividends.push_back(static_cast<std::uint32_t>(rng()));
    for (const std::uint32_t x : dividends) {
      ASSERT_EQ(remainder(x, r), x % d) << x << " % " << d;
      ASSERT_EQ(remainder_portable(x, r), x % d) << x << " % " << d;
    }
  }
}

TEST_P(FillWay, GivesTheOneStepAtATimeDrawsAndState) {
  // K on both sides of every multiple of the lane counts (4, 8, and the 32 lanes of the AVX-512
  // fill's vectors side by side) and every remainder after them, several calls in a row, every
  // kind of N; fill_draws itself takes the best way, whose own test this is too.
  const std::int32_t bounds[] = {1, -1, 2, 4, -4, 6, -6, 1 << 20, 365, INT32_MAX, INT32_MIN};
  for (const std::int32_t N : bounds) {
    for (std::int32_t K = 0; K <= 35; ++K) {
      for (const std::int32_t size : {K, K + 4000}) {
        seed_random(977);
        std::vector<std::int32_t> expected(static_cast<std::size_t>(3 * size));
        for (auto& e : expected) e = random_below(N);
        const std::int32_t after[] = {next_random(), next_random()};
        seed_random(977);
        std::vector<std::int32_t> actual(expected.size() + 1, -1);
        for (std::ptrdiff_t call = 0; call < 3; ++call)
          fill_draws_with(table_of(way()), N, size, actual.data() + call * size);
        const auto where = [&] { return testing::Message() << "N = " << N << ", K = " << size; };
        ASSERT_EQ(actual.back(), -1) << where();
        actual.pop_back();
        ASSERT_EQ(actual, expected) << where();
        ASSERT_EQ(next_random(), after[0]) << where();
        ASSERT_EQ(next_random(), after[1]) << where();
      }
    }
  }
}

TEST_P(FillWay, TheLastDrawsAtEveryPlaceAroundAPageBoundary) {
  // The AVX-512 way stores the last draws through windows of sixteen lanes placed by page: for
  // every K up to 40 (its vectors from 24 on), and 1001 to 1007, whose last draws are a vector's
  // part, with the buffer's
  // end at every element from twenty below a page boundary to twenty above it, the one-step draws
  // and the sentinel untouched.
  std::vector<std::int32_t> buffer(5 * static_cast<std::size_t>(test_support::page_elements));
  const std::int32_t boundary = test_support::page_start_in(buffer, 2);
  std::vector<std::int32_t> Ks(40);
  std::iota(Ks.begin(), Ks.end(), 1);
  for (std::int32_t K = 1001; K <= 1007; ++K) Ks.push_back(K);
  for (const std::int32_t K : Ks) {
    seed_random(5);
    std::vector<std::int32_t> expected(static_cast<std::size_t>(K));
    for (auto& e : expected) e = random_below(365);
    for (std::int32_t end = boundary - 20; end <= boundary + 20; ++end) {
      std::int32_t* draws = buffer.data() + (end - K - 1);
      draws[K] = -1;
      seed_random(5);
      fill_draws_with(table_of(way()), 365, K, draws);
      ASSERT_TRUE(std::equal(expected.begin(), expected.end(), draws))
          << "K = " << K << ", the buffer's end " << end - boundary << " from a page's start";
      ASSERT_EQ(draws[K], -1) << "K = " << K << ", end " << end - boundary;
    }
  }
}

TEST(PageWindows, EachWindowLiesInOnePageAndTheirLanesHoldTheRunAlone) {
  // Every 4-byte place of a page, and the first of the next, and every run of lanes of a window.
  using namespace simulation::pages;
  for (std::uintptr_t address = 3 * page_bytes; address <= 4 * page_bytes; address += 4) {
    for (unsigned count = 0; count <= window_elements; ++count) {
      for (unsigned first = 0; first + count <= window_elements; ++first) {
        const std::uint32_t run = run_lanes(count) << first;
        const SpanWindows w = span_windows(address, run);
        const std::uintptr_t low = address - w.shift * element_bytes;
        const auto where = [&] {
          return testing::Message() << "offset " << address % page_bytes << ", lanes " << run;
        };
        ASSERT_LT(w.shift, window_elements) << where();
        ASSERT_TRUE(window_fits(low)) << where();
        ASSERT_TRUE(w.high_lanes == 0 || window_fits(low + window_bytes)) << where();
        // Lane j of the pair is the element at low + 4j: the lanes set are the run's, no others.
        const std::uint64_t lanes = w.low_lanes | std::uint64_t{w.high_lanes} << window_elements;
        ASSERT_EQ(lanes, std::uint64_t{run} << w.shift) << where();
        ASSERT_LE(w.low_lanes | w.high_lanes, 0xFFFFU) << where();
      }
    }
  }
}
