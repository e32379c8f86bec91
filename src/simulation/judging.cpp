#include "simulation/judging.hpp"

#include "simulation/partition.hpp"

namespace simulation {

std::int32_t partition_draws(std::int32_t lo, std::int32_t hi, std::int32_t* draws) {
  // The cursors are pointers: i, j and k of the steps are their positions in draws.
  std::int32_t* i = draws + lo;
  std::int32_t* j = draws + hi;
  // (lo + hi) / 2 for lo >= 0, without forming a sum that could overflow.
  std::int32_t* k = draws + lo + (hi - lo) / 2;
  const std::int32_t p = *k;

  // Phase 1: the left side, and whatever its exchanges fetch from the right end.
  do {
    const std::int32_t x = *i;
    if (x <= p) {
      ++i;
    } else if (k < j) {
      *i = *j;
      *j = x;
      --j;
    } else {
      // Everything right of the pivot up to j is greater: x goes just right of the pivot.
      const std::int32_t y = k[-1];
      k[0] = x;
      k[-1] = p;
      if (k - 1 > i) {
        *i = y;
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
    const std::int32_t x = *i;
    if (x < p) {
      k[0] = x;
      *i = k[1];
      k[1] = p;
      ++k;
    } else {
      ++i;
    }
  }
  return static_cast<std::int32_t>(k - draws);
}

void sort_draws(std::int32_t lo, std::int32_t hi, std::int32_t* draws) {
  if (hi <= lo) return;
  // The right side is sorted by this loop, after the left side's recursive call.
  while (hi - lo > 1) {
    const std::int32_t k = partition_draws(lo, hi, draws);
    if (k - 1 > lo) sort_draws(lo, k - 1, draws);
    lo = k + 1;
  }
  // A range of two: the partition's steps come down to exchanging an inverted pair.
  if (hi - lo == 1 && draws[hi] < draws[lo]) {
    const std::int32_t x = draws[lo];
    draws[lo] = draws[hi];
    draws[hi] = x;
  }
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
