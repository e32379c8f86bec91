// SPDX-License-Identifier: MIT
// move_if(c, to, from, ...): each `to` takes its `from` when c holds and keeps its value
// otherwise, by one test of c and one conditional move each, never by a branch on c; order(a, b)
// likewise. Internal to the simulation library. All the pairs of one call have the same type:
// integers or pointers.
#pragma once

#include "compiler.hpp"

// Each `to` is early-clobbered (+&r): it is written before the last `from` is read, so no
// `from` may share its register, even when the two hold the same value on entry.
// GCC turns the plain form into a branch where c is a coin toss, and pays a misprediction every
// second time; on x86-64 the moves are spelled out for it. Clang and other targets need nothing.
#if defined(__GNUC__) && !defined(__clang__) && defined(__x86_64__)
#define SIMULATION_CMOV_ASM 1
#endif

namespace simulation {

template <typename T>
SIMULATION_ALWAYS_INLINE void move_if(bool c, T& to, T from) {
#if defined(SIMULATION_CMOV_ASM)
  __asm__("testb %2, %2\n\tcmovne %1, %0" : "+r"(to) : "r"(from), "q"(c) : "cc");
#else
  to = c ? from : to;
#endif
}

template <typename T>
SIMULATION_ALWAYS_INLINE void move_if(bool c, T& to1, T from1, T& to2, T from2) {
#if defined(SIMULATION_CMOV_ASM)
  __asm__("testb %4, %4\n\tcmovne %2, %0\n\tcmovne %3, %1"
          : "+&r"(to1), "+&r"(to2)
          : "r"(from1), "r"(from2), "q"(c)
          : "cc");
#else
  to1 = c ? from1 : to1;
  to2 = c ? from2 : to2;
#endif
}

template <typename T>
SIMULATION_ALWAYS_INLINE void move_if(bool c, T& to1, T from1, T& to2, T from2, T& to3, T from3) {
#if defined(SIMULATION_CMOV_ASM)
  __asm__("testb %6, %6\n\tcmovne %3, %0\n\tcmovne %4, %1\n\tcmovne %5, %2"
          : "+&r"(to1), "+&r"(to2), "+&r"(to3)
          : "r"(from1), "r"(from2), "r"(from3), "q"(c)
          : "cc");
#else
  to1 = c ? from1 : to1;
  to2 = c ? from2 : to2;
  to3 = c ? from3 : to3;
#endif
}

template <typename T>
SIMULATION_ALWAYS_INLINE void move_if(bool c, T& to1, T from1, T& to2, T from2, T& to3, T from3,
                                      T& to4, T from4) {
#if defined(SIMULATION_CMOV_ASM)
  __asm__("testb %8, %8\n\tcmovne %4, %0\n\tcmovne %5, %1\n\tcmovne %6, %2\n\tcmovne %7, %3"
          : "+&r"(to1), "+&r"(to2), "+&r"(to3), "+&r"(to4)
          : "r"(from1), "r"(from2), "r"(from3), "r"(from4), "q"(c)
          : "cc");
#else
  to1 = c ? from1 : to1;
  to2 = c ? from2 : to2;
  to3 = c ? from3 : to3;
  to4 = c ? from4 : to4;
#endif
}

// a and b in order, the smaller in a: one comparison and two conditional moves.
template <typename T>
SIMULATION_ALWAYS_INLINE void order(T& a, T& b) {
#if defined(SIMULATION_CMOV_ASM)
  T was_a;
  __asm__("cmp %1, %0\n\tmov %1, %2\n\tcmovl %0, %1\n\tcmovl %2, %0"
          : "+&r"(b), "+&r"(a), "=&r"(was_a)
          :
          : "cc");
#else
  const bool inverted = b < a;
  const T low = inverted ? b : a;
  b = inverted ? a : b;
  a = low;
#endif
}

// a when c holds, b otherwise.
template <typename T>
SIMULATION_ALWAYS_INLINE T choose(bool c, T a, T b) {
  move_if(c, b, a);
  return b;
}

}  // namespace simulation
