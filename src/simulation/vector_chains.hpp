// SPDX-License-Identifier: MIT
// The chains of generator states that a fill by vectors steps, written once over a way's vector
// of 64-bit lanes. Included inside each such way's target region, after its intrinsics, so that
// the chains are built for that way. Internal to the simulation library.
#pragma once

#include <cstddef>
#include <cstdint>

#include "compiler.hpp"
#include "generator.hpp"
#include "vector_fill.hpp"

namespace simulation::vector_fill {

// The states of the next `vectors` * Lanes::count draws, Lanes::count to a vector: the fill takes
// the first vector, and the others move up, the first stepped past all of them going last. Lanes
// gives the vector (Vector, count) and its 64-bit lanes' broadcast(x), load(aligned address),
// add(a, b) and multiply(a, b) modulo 2^64.
template <typename Lanes, int vectors>
class Chains {
 public:
  using Vector = typename Lanes::Vector;
  // The states that advance side by side, each by that many steps at a time.
  static constexpr int states = Lanes::count * vectors;

  SIMULATION_ALWAYS_INLINE explicit Chains(std::uint64_t state) {
    // Lane l of vector c starts c * count + l + 1 steps on, each by its own jump from the state.
    const Vector from = Lanes::broadcast(state);
    for (std::size_t c = 0; c < vectors; ++c) {
      const std::size_t at = c * Lanes::count;
      v_[c] = Lanes::add(Lanes::multiply(from, Lanes::load(&jumps.multiplier[at])),
                         Lanes::load(&jumps.increment[at]));
    }
  }
  SIMULATION_ALWAYS_INLINE Vector first() const { return v_[0]; }
  SIMULATION_ALWAYS_INLINE void advance() {
    const Vector stepped = Lanes::add(Lanes::multiply(v_[0], Lanes::broadcast(step.multiplier)),
                                      Lanes::broadcast(step.increment));
    for (std::size_t c = 0; c + 1 < vectors; ++c) v_[c] = v_[c + 1];
    v_[vectors - 1] = stepped;
  }

 private:
  static constexpr FirstJumps<states> jumps = first_jumps_of<states>();
  static constexpr generator::Jump step = generator::jump_of(states);
  Vector v_[vectors];
};

}  // namespace simulation::vector_fill
