#include "numbers.hpp"

#include <gtest/gtest.h>

#include <climits>

using frequenza::format_quotient;
using frequenza::format_whole;
using frequenza::quotient;

TEST(WholeNumbers, PlainDecimal) {
  EXPECT_EQ(format_whole(0), "0");
  EXPECT_EQ(format_whole(42), "42");
  EXPECT_EQ(format_whole(-42), "-42");
  EXPECT_EQ(format_whole(10000000), "10000000");
  EXPECT_EQ(format_whole(INT32_MAX), "2147483647");
  EXPECT_EQ(format_whole(INT32_MIN), "-2147483648");
}

TEST(Quotient, GeneralFormWithSixDigits) {
  EXPECT_EQ(format_quotient(0.0), "0");
  EXPECT_EQ(format_quotient(-0.0), "0");
  EXPECT_EQ(format_quotient(1.0), "1");
  EXPECT_EQ(format_quotient(0.5), "0.5");
  EXPECT_EQ(format_quotient(1.0 / 3.0), "0.333333");
  EXPECT_EQ(format_quotient(0.123456789), "0.123457");
  EXPECT_EQ(format_quotient(0.0001), "0.0001");
  EXPECT_EQ(format_quotient(0.000123456789), "0.000123457");
  EXPECT_EQ(format_quotient(0.000015), "1.5e-05");
  EXPECT_EQ(format_quotient(0.0000001), "1e-07");
  EXPECT_EQ(format_quotient(0.001953125), "0.00195312");  // an exact half goes to even
  EXPECT_EQ(format_quotient(0.99999995), "1");
  EXPECT_EQ(format_quotient(0.375), "0.375");
}

TEST(Quotient, OfCounts) {
  EXPECT_EQ(format_quotient(quotient(3, 8)), "0.375");
  EXPECT_EQ(format_quotient(quotient(1, 10000000)), "1e-07");
  EXPECT_EQ(format_quotient(quotient(0, 10000000)), "0");
  EXPECT_EQ(format_quotient(quotient(1, 1)), "1");
  EXPECT_EQ(format_quotient(quotient(0, -5)), "0");  // a negative zero
  EXPECT_EQ(format_quotient(quotient(0, 0)), "0");   // no trials at all
  EXPECT_EQ(format_quotient(quotient(2, 3)), "0.666667");
  EXPECT_EQ(format_quotient(quotient(9999999, 10000000)), "1");
}
