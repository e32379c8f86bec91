// SPDX-License-Identifier: MIT
// A way's shifts of a run of elements by one place (way_primitives.hpp), one element at a time
// through write(): for the ways without masked stores. Part of a way's code: included by a way's
// source only.

namespace simulation::sort::SIMULATION_SORT_WAY::moves {

// Upwards from first, each read before the write over it; no vectors, so `top` bounds nothing.
template <Windows>
SIMULATION_ALWAYS_INLINE void shift_down(Position first, Position last, Position /*top*/) {
  for (Position at = first; at < last; ++at) write_draw(at, at[1]);
}

// Downwards from last.
template <Windows>
SIMULATION_ALWAYS_INLINE void shift_up(Position first, Position last, Position /*top*/) {
  for (Position at = last; at > first; --at) write_draw(at, at[-1]);
}

}  // namespace simulation::sort::SIMULATION_SORT_WAY::moves
