// SPDX-License-Identifier: MIT
// move_if(c, to, from, ...): each `to` takes its `from` when c holds and keeps its value
// otherwise, by one test of c and one conditional move each, never by a branch on c; order(a, b)
// likewise. Internal to the simulation library. All the pairs of one call have the same type:
// integers or pointers.
#pragma once

#include "compiler.hpp"

// GCC turns the plain form into a branch where c is a coin toss, and pays a misprediction every
// second time; on x86-64 the moves are spelled out for it. Clang and other targets need nothing.
#if defined(__GNUC__) && !defined(__clang__) && defined(__x86_64__)
#include "conditional_move_x86.hpp"
#else
namespace simulation {

template <typename T>
SIMULATION_ALWAYS_INLINE void move_if(bool c, T& to, T from) {
  to = c ? from : to;
}

template <typename T>
SIMULATION_ALWAYS_INLINE void move_if(bool c, T& to1, T from1, T& to2, T from2) {
  move_if(c, to1, from1), move_if(c, to2, from2);
}

template <typename T>
SIMULATION_ALWAYS_INLINE void move_if(bool c, T& to1, T from1, T& to2, T from2, T& to3, T from3) {
  move_if(c, to1, from1), move_if(c, to2, from2), move_if(c, to3, from3);
}

template <typename T>
SIMULATION_ALWAYS_INLINE void move_if(bool c, T& to1, T from1, T& to2, T from2, T& to3, T from3,
                                      T& to4, T from4) {
  move_if(c, to1, from1), move_if(c, to2, from2), move_if(c, to3, from3), move_if(c, to4, from4);
}

// a and b in order, the smaller in a: one comparison and two conditional moves.
template <typename T>
SIMULATION_ALWAYS_INLINE void order(T& a, T& b) {
  const bool inverted = b < a;
  const T low = inverted ? b : a;
  b = inverted ? a : b;
  a = low;
}

}  // namespace simulation
#endif

namespace simulation {

// a when c holds, b otherwise.
template <typename T>
SIMULATION_ALWAYS_INLINE T choose(bool c, T a, T b) {
  move_if(c, b, a);
  return b;
}

// Each of three `to` takes its first value when c holds and its second otherwise, all of them
// read before any `to` is written.
template <typename T>
SIMULATION_ALWAYS_INLINE void choose_each(bool c, T& to1, T if1, T else1, T& to2, T if2, T else2,
                                          T& to3, T if3, T else3) {
  move_if(c, else1, if1, else2, if2, else3, if3);
  to1 = else1;
  to2 = else2;
  to3 = else3;
}

}  // namespace simulation
