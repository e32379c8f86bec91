// SPDX-License-Identifier: MIT
#include "numbers.hpp"

#include <charconv>
#include <cmath>

namespace frequenza {
namespace {

// Significant digits of the written quotient.
constexpr int quotient_digits = 6;
// Significant bits of the intermediate quotient: those of the x87 extended format.
constexpr int extended_bits = 64;
// Significant bits of a double.
constexpr int double_bits = 53;

// A positive value as significand * 2^exponent.
struct Binary {
  std::uint64_t significand;
  int exponent;
};

// a / b for 0 < a, b <= 2^31, rounded to 64 significant bits, to nearest with ties to even.
Binary extended_quotient(std::uint64_t a, std::uint64_t b) {
  int exponent = 0;
  for (; a >= 2 * b; ++exponent) b <<= 1;
  for (; a < b; --exponent) a <<= 1;
  // Now b <= a < 2b: long division, one bit of the quotient at a time; a stays below 2b.
  std::uint64_t significand = 0;
  for (int bit = 0; bit < extended_bits; ++bit) {
    const bool one = a >= b;
    significand = significand << 1 | static_cast<std::uint64_t>(one);
    a = (a - (one ? b : 0)) << 1;
  }
  // a is twice the remainder: above b the rest is above half a unit, at b exactly half.
  if ((a > b || (a == b && (significand & 1) != 0)) && ++significand == 0) {
    significand = std::uint64_t{1} << (extended_bits - 1);
    ++exponent;
  }
  return {significand, exponent - (extended_bits - 1)};
}

// A 64-bit significand rounded to a double, to nearest with ties to even.
double to_double(Binary x) {
  constexpr int dropped = extended_bits - double_bits;
  constexpr std::uint64_t half = std::uint64_t{1} << (dropped - 1);
  const std::uint64_t rest = x.significand & ((half << 1) - 1);
  std::uint64_t kept = x.significand >> dropped;
  if (rest > half || (rest == half && (kept & 1) != 0)) ++kept;  // 2^53 stays exact
  return std::ldexp(static_cast<double>(kept), x.exponent + dropped);
}

NumberText text_of(std::to_chars_result result, NumberText& text) {
  text.size = static_cast<std::size_t>(result.ptr - text.chars.data());
  return text;
}

}  // namespace

NumberText format_whole(std::int32_t value) {
  NumberText text;
  return text_of(std::to_chars(text.chars.data(), text.chars.data() + text.chars.size(), value),
                 text);
}

NumberText format_quotient(double value) {
  NumberText text;
  if (value == 0) value = 0;  // -0 is written 0
  return text_of(std::to_chars(text.chars.data(), text.chars.data() + text.chars.size(), value,
                               std::chars_format::general, quotient_digits),
                 text);
}

double quotient(std::int32_t hit_count, std::int32_t trial_count) {
  if (trial_count == 0) return 0;
  const bool negative = (hit_count < 0) != (trial_count < 0);
  const auto magnitude = [](std::int32_t v) {
    const auto bits = static_cast<std::uint64_t>(static_cast<std::uint32_t>(v));
    return v < 0 ? (std::uint64_t{1} << 32) - bits : bits;
  };
  const std::uint64_t a = magnitude(hit_count);
  const double value = a == 0 ? 0.0 : to_double(extended_quotient(a, magnitude(trial_count)));
  return negative ? -value : value;
}

}  // namespace frequenza
