// SPDX-License-Identifier: MIT
// The AVX-512 split store that the fill and the sort share: the lanes it is given, and no other
// element, written through windows that each lie in one page.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "compiler.hpp"
#include "cpu_ways.hpp"
#include "page_placement.hpp"
#include "page_windows.hpp"

#if defined(SIMULATION_X86_WAYS)
#include <immintrin.h>

// Built for AVX-512 like its callers, and called only where the processor has it.
SIMULATION_TARGET_REGION(SIMULATION_FEATURE_STRING(SIMULATION_AVX512_FEATURES))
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
SIMULATION_END_TARGET_REGION
#endif

TEST(PageWindows, SplitStoresWriteTheirLanesAloneEachWindowInOnePage) {
#if defined(SIMULATION_X86_WAYS)
  if (!simulation::available(simulation::Way::avx512))
    GTEST_SKIP() << "this processor has no avx512 way";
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
#else
  GTEST_SKIP() << "this build has no avx512 way";
#endif
}
