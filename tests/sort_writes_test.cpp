// SPDX-License-Identifier: MIT
// The positions that the sort writes, seen through a probed build of it, against those that the
// steps written out one by one write: the same set for every partition and every whole sort.
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cstdint>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "each_way.hpp"
#include "four_lanes.hpp"
#include "literal_steps.hpp"
#include "page_placement.hpp"
#include "page_windows.hpp"
#include "partition_cases.hpp"
#include "probes.hpp"
#include "simulation/judging.hpp"
#include "sort/few_trials.hpp"
#include "sort/sort_draws.hpp"
#include "sort/write_tables.hpp"
#include "way_table.hpp"

namespace {

using Ints = std::vector<std::int32_t>;

// Listens to the probed sort for as long as it lives; gives the positions it wrote.
class Recording {
 public:
  explicit Recording(const std::int32_t* base) : base_(base) { probes::listener = &stores_; }
  Recording(const Recording&) = delete;
  Recording& operator=(const Recording&) = delete;
  ~Recording() { probes::listener = nullptr; }

  model::Written positions() const {
    model::Written set;
    for (const std::int32_t* at : stores_) set.insert(static_cast<std::int32_t>(at - base_));
    return set;
  }

 private:
  const std::int32_t* base_;
  std::vector<const std::int32_t*> stores_;
};

// The probed sort's masked accesses from its making on.
class WindowRecording {
 public:
  WindowRecording() { probes::windows_seen = 0; }
  // Empty, and a failure, when more were made than the probes keep.
  std::vector<probes::Window> windows() const {
    EXPECT_LE(probes::windows_seen, probes::window_capacity);
    if (probes::windows_seen > probes::window_capacity) return {};
    return {probes::windows, probes::windows + probes::windows_seen};
  }
};

Ints random_values(std::mt19937& rng, std::size_t size, std::uint_fast32_t range) {
  Ints v(size);
  for (auto& x : v) x = static_cast<std::int32_t>(rng() % range);
  return v;
}

class SortWrites : public test_support::EachWay {
 protected:
  // Partitions input[lo..hi] by the steps and by this way, and requires the same pivot
  // position, arrangement and positions written.
  void expect_same_partition(const Ints& input, std::int32_t lo, std::int32_t hi) const {
    Ints expected = input;
    model::Written expected_positions;
    const std::int32_t expected_k = model::partition(lo, hi, expected.data(), &expected_positions);
    Ints actual = input;
    Recording recording(actual.data());
    ASSERT_EQ(simulation::partition_draws_by(way(), lo, hi, actual.data()), expected_k)
        << "lo " << lo << ", input " << testing::PrintToString(input);
    ASSERT_EQ(actual, expected) << "lo " << lo << ", input " << testing::PrintToString(input);
    ASSERT_EQ(recording.positions(), expected_positions)
        << "lo " << lo << ", input " << testing::PrintToString(input);
  }

  // Sorts input[lo..hi] by the steps and by this way, and requires the same arrangement and
  // positions written.
  void expect_same_sort(const Ints& input, std::int32_t lo, std::int32_t hi) const {
    Ints expected = input;
    model::Written expected_positions;
    model::sort(lo, hi, expected.data(), &expected_positions);
    Ints actual = input;
    Recording recording(actual.data());
    simulation::sort_draws_by(way(), lo, hi, actual.data());
    ASSERT_EQ(actual, expected) << "lo " << lo << ", input " << testing::PrintToString(input);
    ASSERT_EQ(recording.positions(), expected_positions)
        << "lo " << lo << ", input " << testing::PrintToString(input);
  }
};
FREQUENZA_FOR_EACH_WAY(SortWrites);

}  // namespace

TEST_P(SortWrites, EveryPartitionWritesTheStepsPositions) {
  // The cases that the arrangement's test runs on the code that ships.
  test_support::for_each_random_partition(99, 200000, [&](const test_support::PartitionCase& c) {
    expect_same_partition(c.input, c.lo, c.hi);
    return !HasFatalFailure();
  });
}

TEST_P(SortWrites, LongPartitionsWriteTheStepsPositions) {
  // Every size from just below the shortest that goes by words (16) to 400 and some far longer,
  // on few and on many values.
  std::mt19937 rng(8);
  std::vector<std::int32_t> sizes;
  for (std::int32_t n = 15; n <= 400; ++n) sizes.push_back(n);
  for (const std::int32_t n : {511, 512, 513, 1000, 2047, 4999, 5003}) sizes.push_back(n);
  for (const std::int32_t size : sizes) {
    for (const std::uint32_t range : {2U, 5U, 1000U, 1U << 30}) {
      const auto lo = static_cast<std::int32_t>(rng() % 3);
      const Ints input = random_values(
          rng, static_cast<std::size_t>(lo) + static_cast<std::size_t>(size) + 1, range);
      expect_same_partition(input, lo, lo + size - 1);
      if (HasFatalFailure()) return;
    }
  }
}

TEST_P(SortWrites, LopsidedLongPartitionsWriteTheStepsPositions) {
  // Runs of values greater than the pivot longer than a word, on either side of it, a pivot at
  // either end of the values, and values already in order.
  std::mt19937 rng(9);
  const auto shaped = [&rng](int shape, std::size_t size) {
    Ints v = random_values(rng, size, 1000);
    const std::size_t middle = (size - 1) / 2;
    for (std::size_t t = 0; t < size; ++t) {
      if (shape == 0) v[t] = static_cast<std::int32_t>(t / 3);
      if (shape == 1) v[t] = static_cast<std::int32_t>((size - t) / 3);
      if (shape == 2) v[t] = t % 67 == 5 ? 0 : 1000;   // rare values at most the pivot
      if (shape == 3 && rng() % 10 != 0) v[t] = 1000;  // mostly greater than the pivot
    }
    const std::int32_t pivots[] = {v[middle], v[middle], 500, 300, 0, 999, 100};
    v[middle] = pivots[shape];
    return v;
  };
  for (const std::size_t size : {31U, 64U, 65U, 100U, 129U, 200U, 513U, 2047U}) {
    for (int shape = 0; shape < 7; ++shape) {
      const auto lo = static_cast<std::int32_t>(rng() % 3);
      Ints input = shaped(shape, size);
      input.insert(input.begin(), static_cast<std::size_t>(lo), -1);
      input.push_back(-2);
      expect_same_partition(input, lo, lo + static_cast<std::int32_t>(size) - 1);
      if (HasFatalFailure()) return;
    }
  }
}

TEST_P(SortWrites, WholeSortsWriteTheStepsPositions) {
  std::mt19937 rng(6);
  std::vector<Ints> inputs;
  for (const std::size_t n : {2U, 3U, 8U, 9U, 100U, 2000U}) {
    Ints ascending(n);
    for (std::size_t t = 0; t < n; ++t) ascending[t] = static_cast<std::int32_t>(t / 3);
    inputs.push_back(ascending);
    inputs.emplace_back(ascending.rbegin(), ascending.rend());
    inputs.emplace_back(n, 7);
    for (const std::uint32_t range : {2U, 4U, 365U, 100000U}) {
      inputs.push_back(random_values(rng, n, range));
      // Long stretches of one value, as deep levels of a narrow trial have them.
      Ints blocks = random_values(rng, n, range);
      std::sort(blocks.begin(), blocks.begin() + static_cast<std::ptrdiff_t>(n / 2));
      inputs.push_back(blocks);
    }
  }
  for (int round = 0; round < 3000; ++round)
    inputs.push_back(random_values(rng, 1 + rng() % 300, 1 + rng() % 20));
  for (const Ints& input : inputs) {
    expect_same_sort(input, 0, static_cast<std::int32_t>(input.size()) - 1);
    if (HasFatalFailure()) return;
  }
}

TEST_P(SortWrites, EveryPatternOfAShortRange) {
  // Every assignment of the values 0..n-1 to n positions holds every pattern of order and ties,
  // between neighbours that no sort may touch.
  for (std::int32_t n = 0; n <= 7; ++n) {
    std::size_t codes = 1;
    for (std::int32_t i = 0; i < n; ++i) codes *= static_cast<std::size_t>(n);
    const auto digits = static_cast<std::size_t>(n);
    for (std::size_t code = 0; code < codes; ++code) {
      Ints input{-1};
      for (std::size_t rest = code, i = 0; i < digits; ++i, rest /= digits)
        input.push_back(static_cast<std::int32_t>(rest % digits));
      input.push_back(-2);
      expect_same_sort(input, 1, n);
      if (HasFatalFailure()) return;
    }
  }
}

TEST_P(SortWrites, EveryChoiceOfTheGreaterValuesInRangesOfNineToTwelve) {
  // A partition of 9 to 12 moves and writes what the choice of the values greater than the
  // pivot's decides, whatever their order on each side, and equal values away from the pivot
  // change nothing; one more value equal to the pivot's is the steps' own case. Every choice,
  // in three such forms, between neighbours that no partition may touch.
  std::mt19937 rng(12);
  constexpr std::int32_t p = 1000;
  for (std::int32_t n = 9; n <= 12; ++n) {
    const std::int32_t pivot = 1 + (n - 1) / 2;
    for (std::uint32_t greater = 0; greater < 1U << n; ++greater) {
      if ((greater >> (pivot - 1) & 1U) != 0) continue;
      for (int form = 0; form < 3; ++form) {
        Ints input{-1};
        for (std::int32_t t = 0; t < n; ++t) {
          const auto apart = static_cast<std::int32_t>(form == 1 ? 1 + rng() % 2 : 1 + rng() % 500);
          input.push_back(((greater >> t) & 1U) != 0 ? p + apart : p - apart);
        }
        input[static_cast<std::size_t>(pivot)] = p;
        if (form == 2)
          input[static_cast<std::size_t>(1 + rng() % static_cast<std::uint32_t>(n))] = p;
        input.push_back(-2);
        expect_same_partition(input, 1, n);
        if (HasFatalFailure()) return;
      }
    }
  }
}

TEST_P(SortWrites, EveryOrderOfEightValuesDistinctOrWithOneTie) {
  // Ranges of 8 distinct values are sorted by their order; with one tie the steps' own way
  // takes over. Between neighbours that no sort may touch.
  Ints order{0, 1, 2, 3, 4, 5, 6, 7};
  do {
    Ints input{-1};
    input.insert(input.end(), order.begin(), order.end());
    input.push_back(-2);
    expect_same_sort(input, 1, 8);
    std::replace(input.begin(), input.end(), 7, 6);
    expect_same_sort(input, 1, 8);
    if (HasFatalFailure()) return;
  } while (std::next_permutation(order.begin(), order.end()));
}

TEST_P(SortWrites, EverySizeUpTo64OverSmallValueRanges) {
  std::mt19937 rng(7);
  for (std::int32_t size = 0; size <= 64; ++size) {
    for (int round = 0; round < 400; ++round) {
      const std::uint32_t ranges[] = {1, 2, 3, 4, 8, 1000};
      const auto lo = static_cast<std::int32_t>(rng() % 3);
      const Ints input =
          random_values(rng, static_cast<std::size_t>(lo) + static_cast<std::size_t>(size) + 1,
                        ranges[static_cast<std::size_t>(round) % 6]);
      expect_same_sort(input, lo, lo + size - 1);
      if (HasFatalFailure()) return;
    }
  }
}

TEST_P(SortWrites, MaskedAccessesStayInThePagesOfTheRange) {
  // A masked access whose window reaches into a page that holds no element of the range costs
  // tens of times a plain one when that page was never touched, as the one after the buffer's
  // end may be. Ranges ending, or starting, at every element around a page boundary: every
  // window of the AVX-512 way, whatever its lanes, lies in pages that hold elements of the range
  // (the other ways make no masked access), and the sort still writes the steps' positions
  // there.
  constexpr std::int32_t window = simulation::pages::window_elements;
  Ints buffer(4 * static_cast<std::size_t>(test_support::page_elements));
  const std::int32_t boundary = test_support::page_start_in(buffer, 1);
  std::mt19937 rng(32);
  for (const std::int32_t size : {2, 9, 15, 16, 17, 31, 32, 33, 40, 47, 64, 80, 100, 200, 1000}) {
    for (std::int32_t from = -24; from <= 24; ++from) {
      for (const bool ending_there : {true, false}) {
        const std::int32_t lo = ending_there ? boundary + from - size : boundary + from;
        const std::int32_t hi = lo + size - 1;
        const std::uint32_t range = from % 3 == 0 ? 4U : 1U << 30;
        const Ints values = random_values(rng, static_cast<std::size_t>(size), range);
        std::copy(values.begin(), values.end(), buffer.begin() + lo);
        Ints expected = buffer;
        model::Written expected_positions;
        model::sort(lo, hi, expected.data(), &expected_positions);
        Recording stores(buffer.data());
        const WindowRecording recording;
        simulation::sort_draws_by(way(), lo, hi, buffer.data());
        const std::string where = "size " + std::to_string(size) + ", lo " + std::to_string(lo) +
                                  " (" + std::to_string(lo - boundary) + " from a page's start)";
        ASSERT_TRUE(std::equal(buffer.begin() + lo, buffer.begin() + hi + 1, expected.begin() + lo))
            << where << ", input " << testing::PrintToString(values);
        ASSERT_EQ(stores.positions(), expected_positions)
            << where << ", input " << testing::PrintToString(values);
        // The page of an element of the buffer, counted from one well below it.
        const auto page_of = [boundary](std::ptrdiff_t index) {
          constexpr std::ptrdiff_t pages_below = 64;
          return (index - boundary + pages_below * test_support::page_elements) /
                 test_support::page_elements;
        };
        for (const probes::Window& w : recording.windows()) {
          const std::ptrdiff_t start = w.at - buffer.data();
          ASSERT_TRUE(page_of(start) >= page_of(lo) && page_of(start + window - 1) <= page_of(hi))
              << "a window from " << start - lo << " past lo, lanes " << w.lanes << "; " << where;
        }
      }
    }
  }
}

class ShortTrialLoop : public test_support::EachWay {};
FREQUENZA_FOR_EACH_WAY(ShortTrialLoop);

TEST_P(ShortTrialLoop, EachTrialDrawsAndWritesAsTheStepsDo) {
  // The loop of short trials, one trial a call from the state the last one left: the model's
  // draws, the sort's stores at exactly the steps' positions with their values, and the steps'
  // answer, over every length it takes and every kind of N.
  simulation::sort::build_tables_once();
  const std::int32_t bounds[] = {1, -1, 2, 3, 6, -6, 365, INT32_MAX, INT32_MIN};
  for (const std::int32_t N : bounds) {
    for (std::int32_t K = 1; K <= simulation::sort::longest_few_trial; ++K) {
      std::uint64_t state = 20261218;
      model::state = state;
      const auto size = static_cast<std::size_t>(K) + 1;
      Ints draws(size, N == -1 ? 1 : static_cast<std::int32_t>(static_cast<std::uint32_t>(N) + 1U));
      for (std::int32_t trial = 0; trial < 500; ++trial) {
        Ints expected = draws;
        for (std::size_t i = 0; i + 1 < size; ++i) expected[i] = model::draw_below(N);
        const Ints drawn = expected;
        model::Written expected_positions;
        model::sort(0, K - 1, expected.data(), &expected_positions);
        const std::int32_t Z = 1 + trial % K;
        const std::int32_t expected_hits = model::longest_run_is(Z, K, expected.data()) ? 1 : 0;
        const Recording stores(draws.data());
        const std::int32_t hits = simulation::table_of(way()).count_few_hits(
            1, simulation::four_lanes::magnitude(N), K, Z, draws.data(), state);
        const auto where = [&] {
          return testing::Message()
                 << "N = " << N << ", Z = " << Z << ", drawn " << testing::PrintToString(drawn);
        };
        ASSERT_EQ(draws, expected) << where();
        ASSERT_EQ(stores.positions(), expected_positions) << where();
        ASSERT_EQ(hits, expected_hits) << where();
      }
      ASSERT_EQ(state, model::state) << "N = " << N << ", K = " << K;
    }
  }
}

// Which way's code each part of a way's table runs: its own sort, and its fill or the loop of
// short trials where it takes another way's, as the comment at its table says. A table pointing
// at another way's sort or fill, or a way that falls back to another's code, fails here.
class WayTableCode : public test_support::EachWay {
 protected:
  // The name of the way whose code `run` ran, as that code names itself.
  template <typename Run>
  static std::string way_that_ran(Run run) {
    probes::way_ran = nullptr;
    run();
    return probes::way_ran == nullptr ? "no way" : probes::way_ran;
  }
};
FREQUENZA_FOR_EACH_WAY(WayTableCode);

TEST_P(WayTableCode, EachPartRunsTheWaysOwnCodeOrTheOneItTakes) {
  const std::string own(simulation::name_of(way()));
  // Every way takes the baseline's loop of short trials.
  const simulation::WayTable& table = simulation::table_of(way());
  EXPECT_EQ(table.way, way());
  constexpr std::int32_t K = 200;  // long enough for every way's vectors and words
  Ints draws(K + 1, 366);
  std::uint64_t state = 5;
  EXPECT_EQ(way_that_ran([&] { state = table.fill(state, K, draws.data(), 365); }), own);
  EXPECT_EQ(way_that_ran([&] { simulation::sort_draws_by(way(), 0, K - 1, draws.data()); }), own);
  std::mt19937 rng(3);
  draws = random_values(rng, K + 1, 365);
  EXPECT_EQ(way_that_ran([&] { simulation::partition_draws_by(way(), 0, K - 1, draws.data()); }),
            own);
  EXPECT_EQ(way_that_ran([&] { simulation::count_hits_with(table, 10, 365, K, 2, draws.data()); }),
            own);
  EXPECT_EQ(way_that_ran([&] { table.count_few_hits(10, 365, 8, 2, draws.data(), state); }),
            "baseline");
}
