#include "numbers.hpp"

#include <array>
#include <charconv>

namespace frequenza {
namespace {

// Significant digits of the written quotient.
constexpr int quotient_digits = 6;

}  // namespace

std::string format_whole(std::int32_t value) {
  std::array<char, 16> text{};
  const auto result = std::to_chars(text.data(), text.data() + text.size(), value);
  return {text.data(), result.ptr};
}

std::string format_quotient(double value) {
  if (value == 0) return "0";  // -0 too
  std::array<char, 32> text{};
  const auto result = std::to_chars(text.data(), text.data() + text.size(), value,
                                    std::chars_format::general, quotient_digits);
  return {text.data(), result.ptr};
}

double quotient(std::int32_t hit_count, std::int32_t trial_count) {
  if (trial_count == 0) return 0;
  return static_cast<double>(static_cast<long double>(hit_count) /
                             static_cast<long double>(trial_count));
}

}  // namespace frequenza
