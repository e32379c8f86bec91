// SPDX-License-Identifier: MIT
// The question answered as an expert would write it in a few minutes: splitmix64, a
// multiply-shift reduction to the range and Boost's branchless pattern-defeating quicksort.
#include <boost/sort/pdqsort/pdqsort.hpp>

#include "splitmix.hpp"
#include "yardstick.hpp"

int main() {
  return yardstick::answer(yardstick::splitmix_draws, [](auto first, auto last) {
    boost::sort::pdqsort_branchless(first, last);
  });
}
