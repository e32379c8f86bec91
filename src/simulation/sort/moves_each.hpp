// SPDX-License-Identifier: MIT
// A way's shifts of a run of elements by one place, one element at a time: for the ways without
// masked stores. Part of a way's code: included by a way's source only.

namespace simulation::sort::SIMULATION_SORT_WAY::moves {

// Each position from first to last - 1 takes the value one place above it. `top`, the range's
// last position, bounds what a way's vectors may reach.
template <Windows>
SIMULATION_ALWAYS_INLINE void shift_down(Position first, Position last, Position /*top*/) {
  for (Position at = first; at < last; ++at) write(true, at, at[1]);
}

// Each position from first + 1 to last takes the value one place below it.
template <Windows>
SIMULATION_ALWAYS_INLINE void shift_up(Position first, Position last, Position /*top*/) {
  for (Position at = last; at > first; --at) write(true, at, at[-1]);
}

}  // namespace simulation::sort::SIMULATION_SORT_WAY::moves
