#include "simulation/judging.hpp"

#include <algorithm>

#include "compiler.hpp"
#include "partition.hpp"

// A build for the tests defines SIMULATION_PROBES to see every store the sort makes.
#if defined(SIMULATION_PROBES)
#include "probes.hpp"
#define SIMULATION_PROBE_STORE(position) probes::stored(position)
#else
#define SIMULATION_PROBE_STORE(position) static_cast<void>(0)
#endif

namespace simulation {
namespace {

// a when c holds, b otherwise, by a conditional move: each comparison with the pivot is a coin
// toss on random draws, and a branch on it would be mispredicted half of the time.
template <typename T>
SIMULATION_ALWAYS_INLINE T choose(bool c, T a, T b) {
#if defined(__GNUC__) && !defined(__clang__) && defined(__x86_64__)
  // GCC turns the plain form below back into a branch; this is the one instruction it avoids.
  __asm__("testb %2, %2\n\tcmovne %1, %0" : "+r"(b) : "r"(a), "q"(c) : "cc");
  return b;
#else
  return c ? a : b;
#endif
}

// Stores v at `at` when c holds. Otherwise the store goes to the partition's scratch word, so
// that no position of the buffer is written that the steps would not write.
SIMULATION_ALWAYS_INLINE void store_if(bool c, std::int32_t* at, std::int32_t* scratch,
                                       std::int32_t v) {
  if (c) SIMULATION_PROBE_STORE(at);
  *choose(c, at, scratch) = v;
}

SIMULATION_ALWAYS_INLINE std::int32_t* step(std::int32_t* position, bool forward) {
  return position + static_cast<std::ptrdiff_t>(forward);
}

// The cursors of one partition: i, j and k of the steps, as pointers into draws.
struct Cursors {
  std::int32_t* i;
  std::int32_t* j;
  std::int32_t* k;
  std::int32_t* scratch;
};

// Phase 1 while j is right of the pivot: a greater value x at i is exchanged with the one at j,
// which is examined next (step 3a); a value at most p moves i on (3c). The values that may come
// next, at i + 1 and at j, are read ahead, so that no step waits for a read that depends on the
// step before it. Returns the value at i.
SIMULATION_ALWAYS_INLINE std::int32_t exchange_with_right_end(Cursors& c, std::int32_t p) {
  std::int32_t x = *c.i;
  if (!(c.i < c.k && c.j > c.k)) return x;
  std::int32_t right = *c.j;
  std::int32_t left = c.i[1];  // i < k: inside the range
  do {
    const bool greater = x > p;
    const std::int32_t right_after = c.j[-1];  // j - 1 >= k
    const std::int32_t left_after = c.i[2];    // i + 2 <= k + 1 <= j
    store_if(greater, c.i, c.scratch, right);
    store_if(greater, c.j, c.scratch, x);
    x = choose(greater, right, left);
    right = choose(greater, right_after, right);
    left = choose(greater, left, left_after);
    c.j -= static_cast<std::ptrdiff_t>(greater);
    c.i = step(c.i, !greater);
  } while (c.i < c.k && c.j > c.k);
  return x;
}

// Phase 1 once j has come down to the pivot. A greater x at i moves just right of the pivot, the
// pivot one place left and the element left of it to i (step 3b). From then on j stays just right
// of the pivot, on a value known to be greater: a later greater x is exchanged with it (3a), and
// that value, compared again by the steps, at once takes the same way past the pivot (3b). Both
// moves are made in one go; the positions written and the values left there are the steps' own.
SIMULATION_ALWAYS_INLINE void move_past_pivot(Cursors& c, std::int32_t p, std::int32_t x) {
  if (!(c.i < c.k)) return;
  // The values at j, at k - 1 and at i + 1, read ahead as in the phase before.
  std::int32_t above = *c.j;
  std::int32_t below = c.k[-1];
  std::int32_t left = c.i[1];
  do {
    const bool greater = x > p;
    const bool exchanged_first = c.j > c.k;
    const bool reaches_i = c.k - 1 == c.i;  // the pivot lands on i: x and p trade places
    const std::int32_t moving = choose(exchanged_first, above, x);
    const std::int32_t left_after = c.i[2];  // i + 2 <= k + 1, and k < hi here
    const std::int32_t below_after = *choose(reaches_i, c.k - 1, c.k - 2);
    store_if(greater, c.j, c.scratch, x);
    store_if(greater, c.k, c.scratch, moving);
    store_if(greater, c.k - 1, c.scratch, p);
    store_if(greater && !reaches_i, c.i, c.scratch, below);
    x = choose(greater && !reaches_i, below, left);
    above = choose(greater, moving, above);
    below = choose(greater, below_after, below);
    left = choose(greater, left, left_after);
    c.k -= static_cast<std::ptrdiff_t>(greater);
    c.j -= static_cast<std::ptrdiff_t>(greater && exchanged_first);
    c.i = step(c.i, !greater || reaches_i);
  } while (c.i < c.k);
}

// Phase 2: the elements right of the pivot that phase 1 never fetched. A smaller y at i goes
// to the pivot's place, the pivot one place right and the element there to i (step 5a). That
// element is at least p, or is p itself, so the step after it only moves i on (5b): both are
// taken together, and i moves on at every element.
SIMULATION_ALWAYS_INLINE void bring_smaller_left(Cursors& c, std::int32_t p) {
  for (; c.i <= c.j; ++c.i) {
    const std::int32_t y = *c.i;
    const bool smaller = y < p;
    const std::int32_t z = c.k[1];
    store_if(smaller, c.k, c.scratch, y);
    store_if(smaller, c.i, c.scratch, z);
    store_if(smaller, c.k + 1, c.scratch, p);
    c.k = step(c.k, smaller);
  }
}

// The partition's steps, inlined into the sort's loop.
SIMULATION_ALWAYS_INLINE std::int32_t partition(std::int32_t lo, std::int32_t hi,
                                                std::int32_t* draws) {
  std::int32_t scratch = 0;
  // (lo + hi) / 2 for lo >= 0, without forming a sum that could overflow.
  Cursors c{draws + lo, draws + hi, draws + lo + (hi - lo) / 2, &scratch};
  const std::int32_t p = *c.k;
  const std::int32_t x = exchange_with_right_end(c, p);
  move_past_pivot(c, p, x);
  // In a range of two the element after the pivot has not been compared yet.
  if (hi - lo != 1) ++c.i;
  bring_smaller_left(c, p);
  return static_cast<std::int32_t>(c.k - draws);
}

// True when draws[lo..hi] holds one value. The steps neither move nor write any element of such
// a range at any level of the recursion, so it can be left as it is.
SIMULATION_ALWAYS_INLINE bool holds_one_value(std::int32_t lo, std::int32_t hi,
                                              const std::int32_t* draws) {
  const std::int32_t v = draws[lo];
  if (draws[hi] != v || draws[lo + (hi - lo) / 2] != v) return false;
  constexpr std::int32_t block = 8;
  std::int32_t t = lo;
  for (; hi - t >= block; t += block) {
    std::uint32_t differ = 0;
    for (std::int32_t u = 0; u < block; ++u) differ |= static_cast<std::uint32_t>(draws[t + u] ^ v);
    if (differ != 0) return false;
  }
  for (; t <= hi; ++t)
    if (draws[t] != v) return false;
  return true;
}

// A range of two: the partition's steps come down to exchanging an inverted pair.
SIMULATION_ALWAYS_INLINE void sort_two(std::int32_t* d) {
  std::int32_t scratch = 0;
  const std::int32_t a = d[0];
  const std::int32_t b = d[1];
  store_if(b < a, d, &scratch, b);
  store_if(b < a, d + 1, &scratch, a);
}

// A range of three, a p c with p in the middle, as the steps sort it: one partition, then the
// pair left on one side. Each position gets its final value, and is written exactly when the
// steps write it: the first and last when a > p (3a, and 3b if c > p too) or c < p (5a, and the
// pair a c if c < a), the middle when a and c lie on the same side of p, or c < p with a <= p.
SIMULATION_ALWAYS_INLINE void sort_three(std::int32_t* d) {
  std::int32_t scratch = 0;
  const std::int32_t a = d[0];
  const std::int32_t p = d[1];
  const std::int32_t c = d[2];
  const std::int32_t low = std::min(a, c);
  const std::int32_t high = std::max(a, c);
  const std::int32_t first = std::min(low, p);
  const std::int32_t last = std::max(high, p);
  const std::int32_t middle = std::max(std::min(high, p), low);
  const bool a_greater = a > p;
  const bool c_smaller = c < p;
  store_if(a_greater || (c_smaller && c < a), d, &scratch, first);
  store_if((a_greater && c > p) || (!a_greater && c_smaller), d + 1, &scratch, middle);
  store_if(a_greater || c_smaller, d + 2, &scratch, last);
}

}  // namespace

std::int32_t partition_draws(std::int32_t lo, std::int32_t hi, std::int32_t* draws) {
  return partition(lo, hi, draws);
}

// Not inlined into its own recursive call, which only grows the code around the partition.
SIMULATION_NOINLINE void sort_draws(std::int32_t lo, std::int32_t hi, std::int32_t* draws) {
  if (hi <= lo) return;
  // The right side is sorted by this loop, after the left side's recursive call.
  while (hi - lo > 2) {
    if (holds_one_value(lo, hi, draws)) return;
    const std::int32_t k = partition(lo, hi, draws);
    if (k - 1 > lo) sort_draws(lo, k - 1, draws);
    lo = k + 1;
  }
  if (hi - lo == 2) sort_three(draws + lo);
  if (hi - lo == 1) sort_two(draws + lo);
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
