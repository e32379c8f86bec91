// SPDX-License-Identifier: MIT
// The longest run's test: on a sorted trial whose sentinel closes its last run, by one pass of
// tests of pairs that do not wait on one another; on any other buffer, by the scan's own steps.
#include "compiler.hpp"
#include "scan_pairs.hpp"
#include "scan_steps.hpp"
#include "simulation/judging.hpp"

#if defined(SIMULATION_SSE2)
#include "scan_sse2.hpp"
#endif

namespace simulation {
namespace {

using scan::Findings;
using scan::makes_pair;
using scan::Pair;

// True when draws[i] and draws[i + offset] make the pair for some i below count.
template <Pair pair>
bool any_pair(std::int32_t count, std::int32_t offset, const std::int32_t* draws) {
  std::uint32_t any = 0;
  for (std::int32_t i = 0; i < count; ++i)
    any |= static_cast<std::uint32_t>(makes_pair<pair>(draws[i], draws[i + offset]));
  return any != 0;
}

// The three tests over draws[0..K-1], 1 <= Z <= K, reading nothing past draws[K - 1]. With
// SSE2 in one pass; elsewhere compilers make vectors of the plain loops.
Findings findings_of(std::int32_t Z, std::int32_t K, const std::int32_t* draws) {
#if defined(SIMULATION_SSE2)
  if (K - Z >= 4)
    return Z == 1 ? scan::findings_sse2<true>(Z, K, draws)
                  : scan::findings_sse2<false>(Z, K, draws);
#endif
  return {any_pair<Pair::descends>(K - 1, 1, draws), any_pair<Pair::equal>(K - Z + 1, Z - 1, draws),
          any_pair<Pair::equal>(K - Z, Z, draws)};
}

}  // namespace

bool max_run_equals(std::int32_t Z, std::int32_t K, const std::int32_t* draws) {
  if (K <= 0) return Z == 1;
  if (K < scan::by_pairs_from) return scan::longest_run_by_steps_is(Z, K, draws);
  // A trial whose last run the sentinel does not close is scanned step by step.
  if (draws[K] == draws[K - 1]) return scan::longest_run_by_steps_is(Z, K, draws);
  // The scan's longest run lies from 1 to K, whatever the order.
  if (Z < 1 || Z > K) return false;
  // A sorted trial whose last run the sentinel closes has every run closed, so its longest run
  // is Z exactly when a run of Z stands in it and no run of Z + 1 does: the scan's answer,
  // without a branch on each run's end. An unsorted one is scanned step by step.
  const Findings found = findings_of(Z, K, draws);
  if (found.descent) return scan::longest_run_by_steps_is(Z, K, draws);
  return found.run && !found.longer_run;
}

}  // namespace simulation
