// SPDX-License-Identifier: MIT
// conditional_move.hpp's moves for GCC on x86-64, spelled out as cmov instructions. Internal to
// the simulation library; included by conditional_move.hpp only.
#pragma once

#include "compiler.hpp"

namespace simulation {

// Each `to` is early-clobbered (+&r): it is written before the last `from` is read, so no
// `from` may share its register, even when the two hold the same value on entry.
template <typename T>
SIMULATION_ALWAYS_INLINE void move_if(bool c, T& to, T from) {
  __asm__("testb %2, %2\n\tcmovne %1, %0" : "+r"(to) : "r"(from), "q"(c) : "cc");
}

template <typename T>
SIMULATION_ALWAYS_INLINE void move_if(bool c, T& to1, T from1, T& to2, T from2) {
  __asm__("testb %4, %4\n\tcmovne %2, %0\n\tcmovne %3, %1"
          : "+&r"(to1), "+&r"(to2)
          : "r"(from1), "r"(from2), "q"(c)
          : "cc");
}

template <typename T>
SIMULATION_ALWAYS_INLINE void move_if(bool c, T& to1, T from1, T& to2, T from2, T& to3, T from3) {
  __asm__("testb %6, %6\n\tcmovne %3, %0\n\tcmovne %4, %1\n\tcmovne %5, %2"
          : "+&r"(to1), "+&r"(to2), "+&r"(to3)
          : "r"(from1), "r"(from2), "r"(from3), "q"(c)
          : "cc");
}

template <typename T>
SIMULATION_ALWAYS_INLINE void move_if(bool c, T& to1, T from1, T& to2, T from2, T& to3, T from3,
                                      T& to4, T from4) {
  __asm__("testb %8, %8\n\tcmovne %4, %0\n\tcmovne %5, %1\n\tcmovne %6, %2\n\tcmovne %7, %3"
          : "+&r"(to1), "+&r"(to2), "+&r"(to3), "+&r"(to4)
          : "r"(from1), "r"(from2), "r"(from3), "r"(from4), "q"(c)
          : "cc");
}

// a and b in order, the smaller in a: one comparison and two conditional moves.
template <typename T>
SIMULATION_ALWAYS_INLINE void order(T& a, T& b) {
  T was_a;
  __asm__("cmp %1, %0\n\tmov %1, %2\n\tcmovl %0, %1\n\tcmovl %2, %0"
          : "+&r"(b), "+&r"(a), "=&r"(was_a)
          :
          : "cc");
}

}  // namespace simulation
