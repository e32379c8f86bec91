// SPDX-License-Identifier: MIT
// The fixed forms in which the program writes numbers: whole numbers in plain decimal, the
// quotient in the general form with six significant digits (a zero of either sign as 0),
// each into a small buffer of its own, and the quotient itself, exact on every platform.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace frequenza {

// The text of one number, held in place.
struct NumberText {
  std::array<char, 32> chars{};
  std::size_t size = 0;

  std::string_view view() const { return {chars.data(), size}; }
};

NumberText format_whole(std::int32_t value);

NumberText format_quotient(double value);

// hit_count / trial_count as a division with a 64-bit significand would give it, rounded to
// double: the exact quotient rounded to 64 significant bits, then to 53, each to nearest with
// ties to even. 0 when trial_count is 0, since that quotient has no value; -0 for 0 / negative.
double quotient(std::int32_t hit_count, std::int32_t trial_count);

}  // namespace frequenza
