// SPDX-License-Identifier: MIT
// The longest run's test: on a sorted trial whose sentinel closes its last run, by two tests of
// pairs that do not wait on one another; on any other buffer, by the scan's own steps.
#include "compiler.hpp"
#include "scan_pairs.hpp"
#include "simulation/judging.hpp"

#if defined(SIMULATION_SSE2)
#include "scan_sse2.hpp"
#endif

namespace simulation {
namespace {

// The scan as its steps run it: a run counts once a different value closes it, and the sentinel
// closes the last one.
bool scanned_longest_run_equals(std::int32_t Z, std::int32_t K, const std::int32_t* draws) {
  std::int32_t longest = 1;
  std::int32_t run_start = 0;
  for (std::int32_t i = 0; i < K; ++i) {
    if (draws[i + 1] != draws[i]) {
      const std::int32_t length = i + 1 - run_start;
      if (length > longest) longest = length;
      run_start = i + 1;
    }
  }
  return Z == longest;
}

using scan::makes_pair;
using scan::Pair;

// True when draws[i] and draws[i + offset] make the pair for some i below count; the tests do not
// wait on one another. Where there is no SSE2, compilers make vectors of the plain loop.
template <Pair pair>
SIMULATION_ALWAYS_INLINE bool any_pair(std::int32_t count, std::int32_t offset,
                                       const std::int32_t* draws) {
#if defined(SIMULATION_SSE2)
  if (count >= 4) return scan::any_pair_sse2<pair>(count, offset, draws);
#endif
  std::uint32_t any = 0;
  for (std::int32_t i = 0; i < count; ++i)
    any |= static_cast<std::uint32_t>(makes_pair<pair>(draws[i], draws[i + offset]));
  return any != 0;
}

// True when draws[0..K-1] is in non-decreasing order.
SIMULATION_ALWAYS_INLINE bool ascending(std::int32_t K, const std::int32_t* draws) {
  return !any_pair<Pair::descends>(K - 1, 1, draws);
}

// On sorted draws: true when a run of at least m equal values stands in draws[0..K-1], that is
// when some draws[i] equals draws[i + m - 1]. Precondition: 1 <= m <= K.
SIMULATION_ALWAYS_INLINE bool has_run(std::int32_t m, std::int32_t K, const std::int32_t* draws) {
  if (m == 1) return true;  // every element starts a run of one
  return any_pair<Pair::equal>(K - m + 1, m - 1, draws);
}

}  // namespace

bool max_run_equals(std::int32_t Z, std::int32_t K, const std::int32_t* draws) {
  if (K <= 0) return Z == 1;
  // A sorted trial whose last run the sentinel closes has every run closed, so its longest run
  // is Z exactly when a run of Z stands in it and no run of Z + 1 does: the scan's answer,
  // without a branch on each run's end. Any other buffer is scanned step by step.
  if (draws[K] == draws[K - 1] || !ascending(K, draws))
    return scanned_longest_run_equals(Z, K, draws);
  if (Z < 1 || Z > K) return false;
  return has_run(Z, K, draws) && !has_run(Z + 1, K, draws);
}

}  // namespace simulation
