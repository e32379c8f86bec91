// SPDX-License-Identifier: MIT
// What every way's source includes before its target region: the standard library, the
// intrinsics and the sort's shared headers, whose code is thus built for the baseline target
// however a way builds its own. Only the way's own code, in its own namespace, stands inside
// its region, so that no inline function is built two ways under one name.
#pragma once

#include <algorithm>
#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <utility>

#include "../compiler.hpp"
#include "../conditional_move.hpp"
#include "../cpu_ways.hpp"
#include "../page_windows.hpp"
#include "range_index.hpp"
#include "sort_ways.hpp"
#include "store.hpp"
#include "word_bits.hpp"
#include "write_tables.hpp"

#if defined(SIMULATION_X86_WAYS) && defined(SIMULATION_AVX512_SOURCE)
#include "../avx512_intrinsics.hpp"
#elif defined(SIMULATION_X86_WAYS)
#include <immintrin.h>
#elif defined(SIMULATION_SSE2)
#include <emmintrin.h>
#endif
