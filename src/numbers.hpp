// The fixed forms in which the program writes numbers: whole numbers in plain decimal,
// the quotient in the general form with six significant digits (a zero of either sign as 0).
#pragma once

#include <cstdint>
#include <string>

namespace frequenza {

std::string format_whole(std::int32_t value);

std::string format_quotient(double value);

// hit_count / trial_count, divided in extended precision and rounded to double;
// 0 when trial_count is 0, since that quotient has no value.
double quotient(std::int32_t hit_count, std::int32_t trial_count);

}  // namespace frequenza
