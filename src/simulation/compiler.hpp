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

// Where functions for newer x86-64 extensions can be built beside the baseline ones and the
// processor asked at run time which it has: GCC and Clang on x86-64. Not on Windows, where GCC
// keeps the stack aligned to 16 bytes only and may spill 32- or 64-byte vectors to it with
// aligned moves.
#if (defined(__GNUC__) || defined(__clang__)) && defined(__x86_64__) && !defined(_WIN32)
#define SIMULATION_X86_AT_RUN_TIME 1
#endif
