// SPDX-License-Identifier: MIT
#include "exact_probability.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <vector>

namespace {

// Enumerates all N^K sequences and counts those whose largest multiplicity is Z.
double brute_force(std::int32_t N, std::int32_t K, std::int32_t Z) {
  std::vector<std::int32_t> sequence(static_cast<std::size_t>(K), 0);
  std::int64_t hits = 0, total = 0;
  for (;;) {
    std::vector<std::int32_t> counts(static_cast<std::size_t>(N), 0);
    for (const std::int32_t v : sequence) ++counts[static_cast<std::size_t>(v)];
    if (*std::max_element(counts.begin(), counts.end()) == Z) ++hits;
    ++total;
    // The sequence counts in base N, lowest digit first: a digit that reaches N returns to 0 and
    // carries, and a carry out of the last digit means every sequence has been seen. N = 2, K = 2
    // gives 00, 10, 01, 11, then stops.
    std::size_t d = 0;
    while (d < sequence.size() && ++sequence[d] == N) sequence[d++] = 0;
    if (d == sequence.size()) break;
  }
  return static_cast<double>(hits) / static_cast<double>(total);
}

}  // namespace

TEST(ExactProbability, AgreesWithEnumeration) {
  for (std::int32_t N = 1; N <= 5; ++N) {
    for (std::int32_t K = 1; K <= 7; ++K) {
      // Z = 0 and Z = K + 1 cannot occur, so both sides must give 0 there.
      for (std::int32_t Z = 0; Z <= K + 1; ++Z) {
        ASSERT_NEAR(static_cast<double>(exact::exactly(N, K, Z)), brute_force(N, K, Z), 1e-12)
            << "N " << N << ", K " << K << ", Z " << Z;
      }
    }
  }
}

TEST(ExactProbability, BirthdayValues) {
  // All 23 birthdays differ.
  EXPECT_NEAR(static_cast<double>(exact::exactly(365, 23, 1)), 0.492703, 5e-7);
  // Three or more people share a birthday: first above one half at 88 people.
  EXPECT_NEAR(static_cast<double>(1 - exact::at_most(365, 88, 2)), 0.511, 5e-4);
  EXPECT_LT(1 - exact::at_most(365, 87, 2), 0.5L);
}

TEST(ExactProbability, ClosedFormsForLargeSets) {
  // All draws different: the product of (1 - i/N).
  const struct {
    std::int64_t N;
    std::int32_t K;
  } cases[] = {{100000, 2000}, {365, 60}, {1000000, 500}, {7, 5}};
  for (const auto& c : cases) {
    if (exact::slow_for_large_K && c.K >= 1000) continue;
    // The draw after i different ones must miss all i, hence 1 - i/N: for N = 7, K = 5 the product
    // is 6/7 * 5/7 * 4/7 * 3/7, about 0.15.
    long double all_differ = 1;
    for (std::int32_t i = 1; i < c.K; ++i)
      all_differ *= 1 - static_cast<long double>(i) / static_cast<long double>(c.N);
    // A ratio makes the tolerance relative: for N = 100000, K = 2000 the probability is near 2e-9,
    // where an absolute 1e-12 would be far looser.
    EXPECT_NEAR(static_cast<double>(exact::exactly(c.N, c.K, 1) / all_differ), 1.0, 1e-12)
        << "N " << c.N << ", K " << c.K;
  }
}
