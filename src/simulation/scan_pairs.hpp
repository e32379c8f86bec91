// SPDX-License-Identifier: MIT
// The two tests of neighbouring pairs that the longest run's test makes. Internal to the
// simulation library.
#pragma once

#include <cstdint>

namespace simulation::scan {

enum class Pair { descends, equal };

template <Pair pair>
constexpr bool makes_pair(std::int32_t a, std::int32_t b) {
  return pair == Pair::descends ? a > b : a == b;
}

}  // namespace simulation::scan
