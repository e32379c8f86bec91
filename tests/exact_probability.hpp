// SPDX-License-Identifier: MIT
// Exact probabilities for K draws with replacement, uniform over N values (N >= 1, K >= 1):
// the chance that the largest number of identical draws is at most z, or exactly Z.
// Absolute error about 1e-18 (long double); exactly() is a difference of two such values.
#pragma once

#include <cstdint>

namespace exact {

// P(every value occurs at most z times); 0 for z <= 0, 1 for z >= K.
long double at_most(std::int64_t N, std::int32_t K, std::int32_t z);

// P(the largest number of identical draws is exactly Z).
long double exactly(std::int64_t N, std::int32_t K, std::int32_t Z);

}  // namespace exact
