// SPDX-License-Identifier: MIT
// The sort's code of each way, for the ways' tables (way_table.hpp): the whole sort of a range
// and one level's partition, both on hi > lo. Internal to the simulation library.
#pragma once

#include "store.hpp"

namespace simulation::sort {

struct WayCode {
  void (*sort_range)(Position lo, Position hi, Scratch& scratch);
  // Returns the pivot's final position.
  Position (*partition)(Position lo, Position hi, Scratch& scratch);
};

namespace baseline {
extern const WayCode code;
}
namespace avx2 {
extern const WayCode code;
}
namespace avx512 {
extern const WayCode code;
}

}  // namespace simulation::sort
