// SPDX-License-Identifier: MIT
// The AVX-512 split store that the fill and the sort share: the lanes it is given, and no other
// element, written through windows that each lie in one page.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "compiler.hpp"
#include "cpu_ways.hpp"
#include "each_way.hpp"
#include "page_placement.hpp"
#include "page_windows.hpp"

#if defined(SIMULATION_X86_WAYS)
#include "avx512_intrinsics.hpp"

// Built for AVX-512 like its callers, or over the emulation, and called only where the
// AVX-512 way is available.
SIMULATION_AVX512_REGION
#include "store_in_pages_avx512.hpp"

namespace {

struct Stored {
  const std::int32_t* window;
  unsigned lanes;
};

// Lane l of the vector holds value_base + l.
constexpr std::int32_t value_base = 100;

void store_lanes(std::int32_t* at, std::uint32_t lanes, std::vector<Stored>& stored) {
  const __m512i v =
      _mm512_add_epi32(_mm512_set1_epi32(value_base),
                       _mm512_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15));
  simulation::pages::store_in_pages(at, lanes, v,
                                    [&stored](std::int32_t* window, __mmask16 m, __m512i x) {
                                      stored.push_back({window, m});
                                      _mm512_mask_storeu_epi32(window, m, x);
                                    });
}

}  // namespace
SIMULATION_END_AVX512_REGION

namespace {

// The AVX-512 way alone, where it is under test.
std::vector<simulation::Way> avx512_under_test() {
  std::vector<simulation::Way> ways = test_support::ways_under_test();
  std::erase_if(ways, [](simulation::Way w) { return w != simulation::Way::avx512; });
  return ways;
}

class SplitStores : public test_support::EachWay {};
INSTANTIATE_TEST_SUITE_P(Way, SplitStores, testing::ValuesIn(avx512_under_test()),
                         test_support::way_name);
// Where the AVX-512 way is not under test, none of these run.
GTEST_ALLOW_UNINSTANTIATED_PARAMETERIZED_TEST(SplitStores);

}  // namespace

TEST_P(SplitStores, WriteTheirLanesAloneEachWindowInOnePage) {
  // Every place from twenty elements below a page boundary to four above it, every run of
  // lanes and some scattered sets of them.
  using simulation::pages::page_bytes;
  using simulation::pages::window_elements;
  std::vector<std::int32_t> buffer(3 * static_cast<std::size_t>(test_support::page_elements));
  const std::int32_t boundary = test_support::page_start_in(buffer, 1);
  std::vector<std::uint32_t> lane_sets = {0x8001U, 0x5555U, 0xAAAAU, 0x0F0FU};
  for (unsigned count = 1; count <= window_elements; ++count)
    for (unsigned first = 0; first + count <= window_elements; ++first)
      lane_sets.push_back(simulation::pages::run_lanes(count) << first);
  for (std::int32_t place = boundary - 20; place <= boundary + 4; ++place) {
    for (const std::uint32_t lanes : lane_sets) {
      std::fill(buffer.begin(), buffer.end(), -1);
      std::vector<std::int32_t> expected = buffer;
      for (unsigned l = 0; l < window_elements; ++l)
        if ((lanes >> l & 1U) != 0)
          expected[static_cast<std::size_t>(place) + l] = value_base + static_cast<std::int32_t>(l);
      std::vector<Stored> stored;
      store_lanes(buffer.data() + place, lanes, stored);
      const auto where = [&] {
        return testing::Message() << "place " << place - boundary << " from a page's start, lanes "
                                  << lanes;
      };
      ASSERT_EQ(buffer, expected) << where();
      for (const Stored& s : stored) {
        const auto first_byte = reinterpret_cast<std::uintptr_t>(s.window);
        ASSERT_NE(s.lanes, 0U) << where();
        ASSERT_EQ(first_byte / page_bytes,
                  (first_byte + simulation::pages::window_bytes - 1) / page_bytes)
            << where();
      }
    }
  }
}
#endif

// The page rule, written out plainly and compared over every place near a page's ends: the
// AVX-512 code carries out these answers, so that a fault in them fails on every machine.
TEST(PageRule, ReachStaysInExactlyWhenEveryWindowLiesInTheRangesPages) {
  using namespace simulation::pages;
  constexpr auto element = static_cast<std::intptr_t>(element_bytes);
  constexpr auto reach = static_cast<std::intptr_t>(window_reach);
  constexpr std::intptr_t boundary = 64 * static_cast<std::intptr_t>(page_bytes);
  for (std::intptr_t first = boundary - 40 * element; first <= boundary + 40 * element;
       first += element) {
    for (const std::intptr_t length : {16, 40, 1100}) {
      const std::intptr_t last = first + (length - 1) * element;
      const RangePages range =
          pages_of(static_cast<std::uintptr_t>(first), static_cast<std::uintptr_t>(last));
      const auto range_first = static_cast<std::intptr_t>(range.first_address);
      const auto range_last = static_cast<std::intptr_t>(range.last_address);
      for (std::intptr_t lo = first; lo <= first + 20 * element; lo += element) {
        for (std::intptr_t hi = last; hi >= last - 20 * element && hi > lo; hi -= element) {
          const bool expected = lo - reach >= range_first && hi + reach <= range_last;
          ASSERT_EQ(reach_stays_in(range, static_cast<std::uintptr_t>(lo),
                                   static_cast<std::uintptr_t>(hi)),
                    expected)
              << "range from " << first - boundary << " bytes past a page's start, length "
              << length << ", lo " << (lo - first) / element << ", hi " << (last - hi) / element
              << " below its end";
        }
      }
    }
  }
}

TEST(PageRule, AWordsWindowMovesBackJustFarEnoughToEndInTheRange) {
  using simulation::pages::window_elements;
  constexpr auto window = static_cast<std::ptrdiff_t>(window_elements);
  for (std::ptrdiff_t readable = window; readable <= 4 * window + 3; ++readable) {
    for (std::ptrdiff_t t = 0; t < readable && t < 4 * window; t += window) {
      const std::ptrdiff_t back = simulation::pages::word_window_back(t, readable);
      const auto where = [&] {
        return testing::Message() << "t " << t << ", readable " << readable;
      };
      EXPECT_GE(t - back, 0) << where();
      EXPECT_LE(t - back + window, readable) << where();
      EXPECT_TRUE(back == 0 || t - back + window == readable) << where() << ", back " << back;
    }
  }
}

TEST(PageRule, AShiftsWindowMovesBackJustFarEnoughToEndAtTheTop) {
  constexpr auto window = static_cast<std::ptrdiff_t>(simulation::pages::window_elements);
  for (std::ptrdiff_t to_top = 0; to_top <= 3 * window; ++to_top) {
    const std::ptrdiff_t back = simulation::pages::shift_window_back(to_top);
    EXPECT_GE(back, 0) << "to the top " << to_top;
    EXPECT_LE(window - 1 - back, to_top) << "to the top " << to_top;
    EXPECT_TRUE(back == 0 || window - 1 - back == to_top) << "to the top " << to_top;
  }
}
