// SPDX-License-Identifier: MIT
// Whole runs with fixed seeds against the exact probabilities: each estimate must lie within
// five standard errors, sqrt(p(1-p)/trials), of the truth.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <iostream>
#include <string>

#include "exact_probability.hpp"
#include "memory_platform.hpp"

namespace {

// The hit count of a report line: the number after "e': ".
std::int64_t hits_in(const std::string& report) {
  const auto at = report.find("e': ");
  return at == std::string::npos ? -1 : std::stoll(report.substr(at + 4));
}

}  // namespace

TEST(Accuracy, EstimatesWithinFiveStandardErrors) {
  const struct {
    std::int32_t trials, N, K, Z;
    std::uint32_t seed;
  } cases[] = {
      {200000, 365, 23, 1, 20261215},  // all birthdays differ
      {30000, 365, 88, 3, 7},          // some birthday shared by exactly three
      {300000, 6, 3, 2, 11},           // three dice, one pair
      {50000, 4, 200, 60, 12345},      // a narrow set, many draws
      {2000, 100000, 2000, 2, 99},     // a wide set, many draws
      {3000, 10, 1000, 118, 4242},     // a long sort with few distinct values
  };
  double worst = 0;
  for (const auto& c : cases) {
    if (exact::slow_for_large_K && c.K >= 1000) continue;
    const std::string typed = std::to_string(c.trials) + " " + std::to_string(c.N) + " " +
                              std::to_string(c.K) + " " + std::to_string(c.Z) + " x";
    const dialogue::Outcome o = dialogue::run_on({typed}, false, c.seed);
    ASSERT_EQ(o.status, 0) << typed;
    const double estimate = static_cast<double>(hits_in(dialogue::report_of(o))) / c.trials;
    const auto p = static_cast<double>(exact::exactly(c.N, c.K, c.Z));
    const double standard_error = std::sqrt(p * (1 - p) / c.trials);
    const double deviation = (estimate - p) / standard_error;
    worst = std::max(worst, std::abs(deviation));
    std::cout << "N " << c.N << ", K " << c.K << ", Z " << c.Z << ": exact " << p << ", estimate "
              << estimate << " over " << c.trials << " trials, " << deviation
              << " standard errors\n";
    EXPECT_LT(std::abs(deviation), 5.0) << typed;
  }
  std::cout << "worst deviation: " << worst << " standard errors\n";
}
