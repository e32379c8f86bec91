// SPDX-License-Identifier: MIT
// Tests that run once for each way the hot code is built, each named by its way: every way that
// this build and this processor have, so that none is skipped. A build for the tests that
// emulates the AVX-512 way (FREQUENZA_AVX512_EMULATED) runs that way alone, its other ways being
// those of the plain build. A test's output lists the ways it ran.
#pragma once

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "cpu_ways.hpp"

namespace test_support {

// The ways that this test program runs.
inline std::vector<simulation::Way> ways_under_test() {
  std::vector<simulation::Way> ways;
  for (const simulation::Way way : simulation::all_ways) {
#if defined(FREQUENZA_AVX512_EMULATED)
    if (way != simulation::Way::avx512) continue;
#endif
    if (simulation::available(way)) ways.push_back(way);
  }
  return ways;
}

class EachWay : public testing::TestWithParam<simulation::Way> {
 protected:
  simulation::Way way() const { return GetParam(); }
};

inline std::string way_name(const testing::TestParamInfo<simulation::Way>& info) {
  return std::string(simulation::name_of(info.param));
}

}  // namespace test_support

// Runs the TEST_Ps of `suite`, a class derived from EachWay, once for each way under test.
#define FREQUENZA_FOR_EACH_WAY(suite)                                                      \
  INSTANTIATE_TEST_SUITE_P(Way, suite, testing::ValuesIn(test_support::ways_under_test()), \
                           test_support::way_name)

namespace simulation {

// A way's name in the tests' names and messages.
inline void PrintTo(Way way, std::ostream* out) {
  *out << name_of(way);
}

}  // namespace simulation
