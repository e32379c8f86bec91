// SPDX-License-Identifier: MIT
// Tests that run once for each way the hot code is built, each named by its way, and skipped, by
// that name, where this build or this processor lacks it: a test's output lists every way it
// ran and every way it could not.
#pragma once

#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "cpu_ways.hpp"

namespace test_support {

class EachWay : public testing::TestWithParam<simulation::Way> {
 protected:
  void SetUp() override {
    if (!simulation::available(way()))
      GTEST_SKIP() << "this build or this processor has no " << simulation::name_of(way())
                   << " way";
  }
  simulation::Way way() const { return GetParam(); }
};

inline std::string way_name(const testing::TestParamInfo<simulation::Way>& info) {
  return std::string(simulation::name_of(info.param));
}

}  // namespace test_support

// Runs the TEST_Ps of `suite`, a class derived from EachWay, once for each way.
#define FREQUENZA_FOR_EACH_WAY(suite)                                           \
  INSTANTIATE_TEST_SUITE_P(Way, suite, testing::ValuesIn(simulation::all_ways), \
                           test_support::way_name)

namespace simulation {

// A way's name in the tests' names and messages.
inline void PrintTo(Way way, std::ostream* out) {
  *out << name_of(way);
}

}  // namespace simulation
