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

// SIMULATION_ASSERT(condition): a precondition or an invariant that the code relies on, checked
// where SIMULATION_CHECKS is defined (Debug builds, the sanitizer build) and in the tests' probed
// build, which end the program with its text when it fails; compiled out elsewhere.
#if defined(SIMULATION_CHECKS) || defined(SIMULATION_PROBES)
#include <cstdio>
#include <cstdlib>
namespace simulation {
[[noreturn]] inline void assertion_failed(const char* condition, const char* file, int line) {
  std::fprintf(stderr, "%s:%d: assertion failed: %s\n", file, line, condition);
  std::abort();
}
}  // namespace simulation
#define SIMULATION_ASSERT(condition)  \
  ((condition) ? static_cast<void>(0) \
               : ::simulation::assertion_failed(#condition, __FILE__, __LINE__))
#else
#define SIMULATION_ASSERT(condition) static_cast<void>(0)
#endif

// SSE2, where the target has it: every x86-64, and 32-bit x86 built for it.
#if defined(__SSE2__) || defined(_M_X64) || (defined(_M_IX86_FP) && _M_IX86_FP >= 2)
#define SIMULATION_SSE2 1
#endif
