// SPDX-License-Identifier: MIT
// Hints to the compiler, spelled for each compiler that takes them and empty elsewhere, so the
// code builds without warnings everywhere. Internal to the simulation library.
#pragma once

#if defined(__GNUC__)
#define SIMULATION_ALWAYS_INLINE [[gnu::always_inline]] inline
#define SIMULATION_NOINLINE [[gnu::noinline]]
#elif defined(_MSC_VER)
#define SIMULATION_ALWAYS_INLINE __forceinline
#define SIMULATION_NOINLINE __declspec(noinline)
#else
#define SIMULATION_ALWAYS_INLINE inline
#define SIMULATION_NOINLINE
#endif

// SSE2, where the target has it: every x86-64, and 32-bit x86 built for it.
#if defined(__SSE2__) || defined(_M_X64) || (defined(_M_IX86_FP) && _M_IX86_FP >= 2)
#define SIMULATION_SSE2 1
#endif
