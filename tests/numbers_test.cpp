// SPDX-License-Identifier: MIT
#include "numbers.hpp"

#include <gtest/gtest.h>

#include <cfloat>
#include <climits>
#include <cmath>
#include <cstdint>
#include <random>

using frequenza::format_quotient;
using frequenza::format_whole;
using frequenza::quotient;

TEST(WholeNumbers, PlainDecimal) {
  EXPECT_EQ(format_whole(0).view(), "0");
  EXPECT_EQ(format_whole(42).view(), "42");
  EXPECT_EQ(format_whole(-42).view(), "-42");
  EXPECT_EQ(format_whole(10000000).view(), "10000000");
  EXPECT_EQ(format_whole(INT32_MAX).view(), "2147483647");
  // The magnitude 2147483648 does not fit in 32 signed bits, so negating the value before taking
  // its digits would overflow.
  EXPECT_EQ(format_whole(INT32_MIN).view(), "-2147483648");
}

TEST(Quotient, GeneralFormWithSixDigits) {
  EXPECT_EQ(format_quotient(0.0).view(), "0");
  // The sign of a negative zero is dropped, where printf's %g would write "-0".
  EXPECT_EQ(format_quotient(-0.0).view(), "0");
  EXPECT_EQ(format_quotient(1.0).view(), "1");
  EXPECT_EQ(format_quotient(0.5).view(), "0.5");
  EXPECT_EQ(format_quotient(1.0 / 3.0).view(), "0.333333");
  EXPECT_EQ(format_quotient(0.123456789).view(), "0.123457");
  EXPECT_EQ(format_quotient(0.0001).view(), "0.0001");
  EXPECT_EQ(format_quotient(0.000123456789).view(), "0.000123457");
  // Below 0.0001 the exponent form takes over, with at least two exponent digits and no trailing
  // zeros.
  EXPECT_EQ(format_quotient(0.000015).view(), "1.5e-05");
  EXPECT_EQ(format_quotient(0.0000001).view(), "1e-07");
  EXPECT_EQ(format_quotient(0.001953125).view(), "0.00195312");  // an exact half goes to even
  EXPECT_EQ(format_quotient(0.99999995).view(), "1");
  EXPECT_EQ(format_quotient(0.375).view(), "0.375");
}

TEST(Quotient, OfCounts) {
  EXPECT_EQ(format_quotient(quotient(3, 8)).view(), "0.375");
  EXPECT_EQ(format_quotient(quotient(1, 10000000)).view(), "1e-07");
  EXPECT_EQ(format_quotient(quotient(0, 10000000)).view(), "0");
  EXPECT_EQ(format_quotient(quotient(1, 1)).view(), "1");
  EXPECT_EQ(format_quotient(quotient(0, -5)).view(), "0");  // a negative zero
  EXPECT_EQ(format_quotient(quotient(0, 0)).view(), "0");   // no trials at all
  EXPECT_EQ(format_quotient(quotient(2, 3)).view(), "0.666667");
  // Six digits round 0.9999999 up, so a written 1 does not prove that every trial was a hit.
  EXPECT_EQ(format_quotient(quotient(9999999, 10000000)).view(), "1");
}

// Rounding twice can differ from rounding once: the first step may land exactly halfway between
// two doubles, and the second then goes to the even one, no longer knowing on which side the true
// quotient lay.
TEST(Quotient, HardCasesOfTheDoubleRounding) {
  // Exact values from an independent rational model: the quotient rounded to 64 bits, then 53.
  const struct {
    std::int32_t hits, trials;
    double value;
    const char* text;
  } cases[] = {
      // Rounded once these would be 0x1.a6e7e62dc6e2bp-4, written 0.103249.
      {1032485, 10000000, 0x1.a6e7e62dc6e2ap-4, "0.103248"},
      {1032152, 10000000, 0x1.a6c4fb47339b4p-4, "0.103215"},
      // The 64-bit value lies exactly halfway between two doubles: to the even one.
      {10549, 10000000, 0x1.148924009048cp-10, "0.0010549"},  // up, where once would go down
      {12467, 10000000, 0x1.46d09ee964b30p-10, "0.0012467"},  // down, as once would
      {18221, 10000000, 0x1.dda70fa3e1f20p-10, "0.0018221"},
      {21098, 10000000, 0x1.148924009048cp-9, "0.0021098"},
      {-1, 3, -0x1.5555555555555p-2, "-0.333333"},
      {1, -3, -0x1.5555555555555p-2, "-0.333333"},
      {INT32_MIN, INT32_MIN, 1.0, "1"},
      {INT32_MIN, 1, -0x1p+31, "-2.14748e+09"},
      {INT32_MAX, INT32_MIN, -0x1.fffffffcp-1, "-1"},
      {1, INT32_MAX, 0x1.00000002p-31, "4.65661e-10"},
  };
  for (const auto& c : cases) {
    // Compared exactly, since a tolerance would hide the last-bit differences these cases exist
    // for.
    EXPECT_EQ(quotient(c.hits, c.trials), c.value) << c.hits << " / " << c.trials;
    EXPECT_EQ(format_quotient(quotient(c.hits, c.trials)).view(), c.text)
        << c.hits << " / " << c.trials;
  }
  // Zeros of either sign compare equal and are written alike, so only signbit tells them apart.
  EXPECT_TRUE(std::signbit(quotient(0, -5)));
  EXPECT_FALSE(std::signbit(quotient(0, 5)));
  EXPECT_FALSE(std::signbit(quotient(0, 0)));
}

TEST(Quotient, SameAsAnExtendedPrecisionDivision) {
  if (LDBL_MANT_DIG != 64) GTEST_SKIP() << "long double here has no 64-bit significand";
  // Both integers are exact in a 64-bit significand, so the division rounds once to 64 bits and
  // the cast once more to 53.
  const auto extended = [](std::int32_t h, std::int32_t t) {
    return static_cast<double>(static_cast<long double>(h) / static_cast<long double>(t));
  };
  constexpr std::int32_t trials = 10'000'000;
  // Covers every hit count that ten million trials can give.
  for (std::int32_t h = 0; h <= trials; ++h)
    ASSERT_EQ(quotient(h, trials), extended(h, trials)) << h << " / " << trials;
  std::mt19937 rng(8);
  for (int round = 0; round < 1'000'000; ++round) {
    const auto h = static_cast<std::int32_t>(rng());
    // The shift, 0 to 31 bits, spreads the divisors over all magnitudes, as unshifted ones would
    // rarely be small. Only shift 0 can leave a negative divisor; shift 31 leaves 0 or 1.
    const auto t = static_cast<std::int32_t>(rng() >> (round % 32));
    // Dividing by zero would give an infinity or a NaN in the reference, and a NaN equals nothing,
    // itself included.
    if (t == 0) continue;
    ASSERT_EQ(quotient(h, t), extended(h, t)) << h << " / " << t;
  }
}
