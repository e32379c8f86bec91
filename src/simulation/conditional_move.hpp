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

// One destination of choose_each(): `to` takes `when_true` when the condition holds and
// `otherwise` when it does not.
template <typename T>
struct Choice {
  T& to;
  T when_true;
  T otherwise;
};

template <typename T>
SIMULATION_ALWAYS_INLINE Choice<T> choice(T& to, T when_true, T otherwise) {
  return {to, when_true, otherwise};
}

// Each of three choices made on c, all of their values read before any `to` is written.
template <typename T>
SIMULATION_ALWAYS_INLINE void choose_each(bool c, Choice<T> first, Choice<T> second,
                                          Choice<T> third) {
  move_if(c, first.otherwise, first.when_true, second.otherwise, second.when_true, third.otherwise,
          third.when_true);
  first.to = first.otherwise;
  second.to = second.otherwise;
  third.to = third.otherwise;
}

}  // namespace simulation
