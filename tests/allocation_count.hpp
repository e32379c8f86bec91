// SPDX-License-Identifier: MIT
// Counts every allocation that the test program makes through operator new, with the size of
// the last one, so that a test can show what a piece of code allocates.
#pragma once

#include <cstddef>

namespace allocation_count {

struct Counts {
  std::size_t allocations = 0;
  std::size_t last_size = 0;
};

// The counts so far.
Counts now();

}  // namespace allocation_count
