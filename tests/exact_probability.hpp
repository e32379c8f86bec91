// SPDX-License-Identifier: MIT
// Exact probabilities for K draws with replacement, uniform over N values (N >= 1, K >= 1):
// the chance that the largest number of identical draws is at most z, or exactly Z.
// Absolute error about 1e-18 (long double); exactly() is a difference of two such values.
#pragma once

#include <cstdint>

namespace exact {

// Under an emulator the model's O(K^2 log N) work in long double, done in software on several
// targets (IBM double-double on ppc64el, 128-bit on AArch64, RISC-V and s390x), takes minutes
// for K in the thousands: tests leave those cases to the native build, and CI checks every
// emulated program's reports identical to the native one's.
#ifdef FREQUENZA_EMULATED
inline constexpr bool slow_for_large_K = true;
#else
inline constexpr bool slow_for_large_K = false;
#endif

// P(every value occurs at most z times); 0 for z <= 0, 1 for z >= K.
long double at_most(std::int64_t N, std::int32_t K, std::int32_t z);

// P(the largest number of identical draws is exactly Z).
long double exactly(std::int64_t N, std::int32_t K, std::int32_t Z);

}  // namespace exact
