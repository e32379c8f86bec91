// SPDX-License-Identifier: MIT
// The one way the sort stores a value. The sort's code sees the buffer only through pointers to
// const elements, so a plain store does not compile; write() is the one place that writes, and a
// probed build sees every store there. The promise that the sort writes exactly the positions
// its steps write rests on this rule; a check in the tests fails on any other store.
#pragma once

#include <array>
#include <cstdint>

#include "../compiler.hpp"
#include "../conditional_move.hpp"
#include "../page_windows.hpp"
#include "../probe_points.hpp"

namespace simulation::sort {

// Sinks: cells that take the stores a step does not make, so that no position of the buffer is
// ever written that the steps would not write, and no store waits on a branch: every comparison
// with the pivot is a coin toss on random draws, and a branch on it would be mispredicted half of
// the time. One scratch serves a whole sort: it lives in the frame of the call that starts the
// sort, so the recursion's own frames hold no array, and a hardened build's stack protector checks
// its canary once per sort rather than at every level. It also carries the pages of the whole
// sort's range, which the trial's fill has written: a vector window within them touches no page
// never touched.

// A place in the buffer or the scratch, as the sort's code holds it: one that only write() can
// store through.
using Position = const std::int32_t*;

struct Scratch {
  std::array<std::int32_t, 3> sinks{};
  // The pages of the sort's whole range.
  pages::RangePages range;

  Position data() const { return sinks.data(); }
};

// Stores v at `at`, a position of the buffer when `in_draws` holds and a word of the scratch
// otherwise. The buffer is not const: the sort was handed it to write.
SIMULATION_ALWAYS_INLINE void write(bool in_draws, Position at, std::int32_t v) {
  if (in_draws) SIMULATION_PROBE_STORE(at);
  *const_cast<std::int32_t*>(at) = v;
}

// Stores v at `at`, a position of the buffer that the steps write.
SIMULATION_ALWAYS_INLINE void write_draw(Position at, std::int32_t v) {
  write(true, at, v);
}

// Stores v at `at` when c holds, and into the scratch otherwise, without a branch on c.
SIMULATION_ALWAYS_INLINE void write_if(bool c, Position at, Scratch& scratch, std::int32_t v) {
  write(c, choose<Position>(c, at, scratch.data()), v);
}

}  // namespace simulation::sort
