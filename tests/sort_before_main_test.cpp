// SPDX-License-Identifier: MIT
// A sort made by a static object's constructor in a file linked before the sort's own, whose
// static objects may then not have started yet: it must find the sort ready all the same.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>

#include "simulation/judging.hpp"

namespace {

struct SortedAtStart {
  std::array<std::int32_t, 9> values{3, 2, 1, 0, 8, 6, 7, 5, 4};
  SortedAtStart() {
    simulation::sort_draws(0, 3, values.data()), simulation::sort_draws(4, 8, values.data());
  }
};

const SortedAtStart at_start;

}  // namespace

TEST(SortDraws, ReadyBeforeMain) {
  EXPECT_EQ(at_start.values, (std::array<std::int32_t, 9>{0, 1, 2, 3, 4, 5, 6, 7, 8}));
}
