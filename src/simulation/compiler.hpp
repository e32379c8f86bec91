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
