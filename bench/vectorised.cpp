// SPDX-License-Identifier: MIT
// The question answered as an expert would with the fastest vectorised library sort for 32-bit
// integers that Debian packages: splitmix64, a multiply-shift reduction to the range and
// Highway's vectorised quicksort, which picks its instruction set at run time.
#include <hwy/contrib/sort/vqsort.h>

#include <cstdint>
#include <random>

#include "splitmix.hpp"
#include "yardstick.hpp"

int main() {
  const hwy::Sorter sorter;
  return yardstick::answer(yardstick::splitmix_draws, [&sorter](auto first, auto last) {
    sorter(&*first, static_cast<std::size_t>(last - first), hwy::SortAscending());
  });
}
