// SPDX-License-Identifier: MIT
// The tests of neighbouring pairs that the longest run's test makes, and what one pass of them
// finds. Internal to the simulation library.
#pragma once

#include <cstdint>

namespace simulation::scan {

enum class Pair { descends, equal };

template <Pair pair>
constexpr bool makes_pair(std::int32_t a, std::int32_t b) {
  return pair == Pair::descends ? a > b : a == b;
}

// Over draws[0..K-1], for a run length Z: whether two neighbours descend, whether a run of Z
// equal values stands (some draws[i] equals draws[i + Z - 1]), and whether a run of Z + 1 does.
struct Findings {
  bool descent;
  bool run;
  bool longer_run;
};

}  // namespace simulation::scan
