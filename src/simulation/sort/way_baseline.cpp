// SPDX-License-Identifier: MIT
// The sort built for every target: its words and ranks by SSE2 where the target has it, one
// element at a time elsewhere.
#include "way_prelude.hpp"

#define SIMULATION_SORT_WAY baseline
#if defined(SIMULATION_SSE2)
#include "ranks_sse2.hpp"
#include "words_sse2.hpp"
#else
#include "ranks_portable.hpp"
#include "words_portable.hpp"
#endif
#include "moves_each.hpp"

// The sort itself, over the words and ranks above.
#include "recursion.hpp"
// Then the loop of short trials, over its sort of a few.
#include "few_trials_loop.hpp"
