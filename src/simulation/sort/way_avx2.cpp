// SPDX-License-Identifier: MIT
// The sort built for x86-64 processors with AVX2, BMI1, BMI2, POPCNT and FMA (most made since
// 2013): the baseline's words and ranks, which the compiler makes of fewer instructions
// (three-operand forms, tzcnt, blsr, andn), and shifts of its own by 256-bit vectors.
#include "way_prelude.hpp"

#if defined(SIMULATION_X86_WAYS)
#define SIMULATION_SORT_WAY avx2
SIMULATION_TARGET_REGION(SIMULATION_FEATURE_STRING(SIMULATION_AVX2_FEATURES))
#include "moves_avx2.hpp"
#include "ranks_sse2.hpp"
#include "words_sse2.hpp"

// The sort itself, over the words and ranks above.
#include "recursion.hpp"
SIMULATION_END_TARGET_REGION
#endif
