#include "simulation/judging.hpp"

#include "simulation/partition.hpp"

namespace simulation {
namespace {

// The partition's steps, inlined into the sort's loop.
[[gnu::always_inline]] inline std::int32_t partition(std::int32_t lo, std::int32_t hi,
                                                     std::int32_t* draws) {
  // The cursors are pointers: i, j and k of the steps are their positions in draws.
  std::int32_t* i = draws + lo;
  std::int32_t* j = draws + hi;
  // (lo + hi) / 2 for lo >= 0, without forming a sum that could overflow.
  std::int32_t* k = draws + lo + (hi - lo) / 2;
  const std::int32_t p = *k;

  // Phase 1, while j is right of the pivot: a greater value at i is exchanged with the one
  // at j, which is examined next. x is the element at i, kept in hand.
  std::int32_t x = *i;
  do {
    if (x <= p) {
      x = *++i;
    } else if (k < j) {
      const std::int32_t y = *j;
      *i = y;
      *j = x;
      --j;
      x = y;
    } else {
      break;
    }
  } while (k > i);

  // Phase 1, once j has come down to the pivot with a greater x at i: x moves just right of
  // the pivot, the pivot one place left, and the element left of it to i. From then on j is
  // always just right of the pivot, so a later greater x is exchanged with the value there,
  // which comes back to i and, being greater, at once takes the same way past the pivot.
  // Both moves are made in one go, without comparing a value whose side is already known.
  if (k > i) {
    std::int32_t moving = x;
    for (;;) {
      const std::int32_t y = k[-1];
      k[0] = moving;
      k[-1] = p;
      --k;
      if (k == i) {  // the pivot reached i: moving and p simply exchanged places
        ++i;
        break;
      }
      *i = x = y;
      while (x <= p && ++i < k) x = *i;
      if (i == k) break;
      moving = k[1];
      k[1] = x;
    }
    j = k + 1;
  }

  // In a range of two the element after the pivot has not been compared yet.
  if (hi - lo != 1) ++i;

  // Phase 2: the elements right of the pivot that phase 1 never fetched.
  while (i <= j) {
    const std::int32_t y = *i;
    if (y < p) {
      k[0] = y;
      *i = k[1];
      k[1] = p;
      ++k;
    } else {
      ++i;
    }
  }
  return static_cast<std::int32_t>(k - draws);
}

}  // namespace

std::int32_t partition_draws(std::int32_t lo, std::int32_t hi, std::int32_t* draws) {
  return partition(lo, hi, draws);
}

// Not inlined into its own recursive call, which only grows the code around the partition.
[[gnu::noinline]] void sort_draws(std::int32_t lo, std::int32_t hi, std::int32_t* draws) {
  if (hi <= lo) return;
  // The right side is sorted by this loop, after the left side's recursive call.
  while (hi - lo > 1) {
    const std::int32_t k = partition(lo, hi, draws);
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
