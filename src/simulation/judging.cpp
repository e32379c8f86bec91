#include "simulation/judging.hpp"

#include <utility>

#include "compiler.hpp"
#include "partition.hpp"

namespace simulation {
namespace {

// The cursors of one partition: i, j and k of the steps, as pointers into draws.
struct Cursors {
  std::int32_t* i;
  std::int32_t* j;
  std::int32_t* k;
};

// Phase 1 while j is right of the pivot: a greater value at i is exchanged with the one at j,
// which is examined next. Returns the element at i; greater than p when the phase goes on.
SIMULATION_ALWAYS_INLINE std::int32_t exchange_with_right_end(Cursors& c, std::int32_t p) {
  std::int32_t x = *c.i;
  do {
    if (x <= p) {
      x = *++c.i;
    } else if (c.k < c.j) {
      const std::int32_t y = *c.j;
      *c.i = y;
      *c.j = x;
      --c.j;
      x = y;
    } else {
      break;
    }
  } while (c.k > c.i);
  return x;
}

// Phase 1 once j has come down to the pivot with a greater x at i: x moves just right of the
// pivot, the pivot one place left, and the element left of it to i. From then on j is always
// just right of the pivot, so a later greater x is exchanged with the value there, which comes
// back to i and, being greater, at once takes the same way past the pivot. Both moves are made
// in one go, without comparing a value whose side is already known.
SIMULATION_ALWAYS_INLINE void move_past_pivot(Cursors& c, std::int32_t p, std::int32_t x) {
  std::int32_t moving = x;
  for (;;) {
    const std::int32_t y = c.k[-1];
    c.k[0] = moving;
    c.k[-1] = p;
    --c.k;
    if (c.k == c.i) {  // the pivot reached i: moving and p simply exchanged places
      ++c.i;
      break;
    }
    *c.i = x = y;
    while (x <= p && ++c.i < c.k) x = *c.i;
    if (c.i == c.k) break;
    moving = c.k[1];
    c.k[1] = x;
  }
  c.j = c.k + 1;
}

// Phase 2: the elements right of the pivot that phase 1 never fetched.
SIMULATION_ALWAYS_INLINE void bring_smaller_left(Cursors& c, std::int32_t p) {
  while (c.i <= c.j) {
    const std::int32_t y = *c.i;
    if (y < p) {
      c.k[0] = y;
      *c.i = c.k[1];
      c.k[1] = p;
      ++c.k;
    } else {
      ++c.i;
    }
  }
}

// The partition's steps, inlined into the sort's loop.
SIMULATION_ALWAYS_INLINE std::int32_t partition(std::int32_t lo, std::int32_t hi,
                                                     std::int32_t* draws) {
  // (lo + hi) / 2 for lo >= 0, without forming a sum that could overflow.
  Cursors c{draws + lo, draws + hi, draws + lo + (hi - lo) / 2};
  const std::int32_t p = *c.k;
  const std::int32_t x = exchange_with_right_end(c, p);
  if (c.k > c.i) move_past_pivot(c, p, x);
  // In a range of two the element after the pivot has not been compared yet.
  if (hi - lo != 1) ++c.i;
  bring_smaller_left(c, p);
  return static_cast<std::int32_t>(c.k - draws);
}

}  // namespace

std::int32_t partition_draws(std::int32_t lo, std::int32_t hi, std::int32_t* draws) {
  return partition(lo, hi, draws);
}

// Not inlined into its own recursive call, which only grows the code around the partition.
SIMULATION_NOINLINE void sort_draws(std::int32_t lo, std::int32_t hi, std::int32_t* draws) {
  if (hi <= lo) return;
  // The right side is sorted by this loop, after the left side's recursive call.
  while (hi - lo > 1) {
    const std::int32_t k = partition(lo, hi, draws);
    if (k - 1 > lo) sort_draws(lo, k - 1, draws);
    lo = k + 1;
  }
  // A range of two: the partition's steps come down to exchanging an inverted pair.
  if (hi - lo == 1 && draws[hi] < draws[lo]) std::swap(draws[lo], draws[hi]);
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
