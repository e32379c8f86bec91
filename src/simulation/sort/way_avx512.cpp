// SPDX-License-Identifier: MIT
// The sort built for x86-64 processors that also have AVX-512 F, BW, DQ and VL: its long
// partitions compare sixteen elements with the pivot at once, into a mask.
// The prelude takes this way's intrinsics, the processor's or their emulation for the tests.
#define SIMULATION_AVX512_SOURCE 1
#include "way_prelude.hpp"

#if defined(SIMULATION_X86_WAYS)
// GCC 12's AVX-512 intrinsics start from deliberately undefined vectors, which it then warns
// may be used uninitialized.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#pragma GCC diagnostic ignored "-Wuninitialized"
#endif
#define SIMULATION_SORT_WAY avx512
SIMULATION_AVX512_REGION
#include "moves_avx512.hpp"
#include "ranks_sse2.hpp"
#include "words_avx512.hpp"

// The sort itself, over the words and ranks above.
#include "recursion.hpp"
SIMULATION_END_AVX512_REGION
#endif
