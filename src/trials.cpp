// SPDX-License-Identifier: MIT
#include "trials.hpp"

#include "simulation/judging.hpp"
#include "simulation/random_draws.hpp"

namespace frequenza {

std::int32_t sentinel_for(std::int32_t N) {
  if (N == -1) return 1;
  // The sum is taken in unsigned arithmetic, so N = INT32_MAX wraps to INT32_MIN where a signed
  // addition would overflow.
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(N) + 1U);
}

std::int32_t count_hits(std::int32_t trial_count, std::int32_t N, std::int32_t K, std::int32_t Z,
                        std::int32_t* draws) {
  std::int32_t hit_count = 0;
  for (std::int32_t trial = 0; trial < trial_count; ++trial) {
    simulation::fill_draws(N, K, draws);
    // The upper bound is inclusive: sorting stops at element K-1, which leaves the sentinel in
    // element K.
    simulation::sort_draws(0, K - 1, draws);
    if (simulation::max_run_equals(Z, K, draws)) ++hit_count;
  }
  return hit_count;
}

}  // namespace frequenza
