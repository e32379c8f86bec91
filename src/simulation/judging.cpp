#include "simulation/judging.hpp"

#include "simulation/partition.hpp"

namespace simulation {

std::int32_t partition_draws(std::int32_t lo, std::int32_t hi, std::int32_t* draws) {
  std::int32_t i = lo;
  std::int32_t j = hi;
  // (lo + hi) / 2 for lo >= 0, without forming a sum that could overflow.
  std::int32_t k = lo + (hi - lo) / 2;
  const std::int32_t p = draws[k];

  // Phase 1: the left side, and whatever its exchanges fetch from the right end.
  do {
    if (draws[i] <= p) {
      ++i;
    } else if (k < j) {
      const std::int32_t x = draws[i];
      draws[i] = draws[j];
      draws[j] = x;
      --j;
    } else {
      // Everything right of the pivot is greater: move x just right of the pivot.
      const std::int32_t x = draws[i];
      const std::int32_t y = draws[k - 1];
      draws[k] = x;
      draws[k - 1] = p;
      if (k - 1 > i) {
        draws[i] = y;
      } else {
        ++i;
      }
      --k;
    }
  } while (k > i);

  // In a range of two the element after the pivot has not been compared yet.
  if (hi - lo != 1) ++i;

  // Phase 2: the elements right of the pivot that phase 1 never fetched.
  while (i <= j) {
    if (draws[i] < p) {
      draws[k] = draws[i];
      draws[i] = draws[k + 1];
      draws[k + 1] = p;
      ++k;
    } else {
      ++i;
    }
  }
  return k;
}

void sort_draws(std::int32_t lo, std::int32_t hi, std::int32_t* draws) {
  if (hi - lo <= 0) return;
  const std::int32_t k = partition_draws(lo, hi, draws);
  sort_draws(lo, k - 1, draws);
  sort_draws(k + 1, hi, draws);
}

bool max_run_equals(std::int32_t Z, std::int32_t K, const std::int32_t* draws) {
  std::int32_t longest = 1;
  std::int32_t run_start = 0;
  // A run counts only once a different value closes it; the sentinel closes the last one.
  for (std::int32_t i = 0; i < K; ++i) {
    if (draws[i + 1] != draws[i]) {
      const std::int32_t length = i + 1 - run_start;
      if (length > longest) longest = length;
      run_start = i + 1;
    }
  }
  return Z == longest;
}

}  // namespace simulation
