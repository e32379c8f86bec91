// SPDX-License-Identifier: MIT
// The generator and the fill: four lanes of the generator on every target (four_lanes.hpp), and
// the chosen way's fill (way_table.hpp), whose AVX-512 vectors stand in fill_avx512.cpp.
#include "simulation/random_draws.hpp"

#include "fill_ways.hpp"
#include "four_lanes.hpp"
#include "generator.hpp"
#include "probe_points.hpp"
#include "way_table.hpp"

namespace simulation {
namespace {

using four_lanes::magnitude;

// The state before the first seeding.
std::uint64_t state = 1;

}  // namespace

void seed_random(std::uint32_t seed) {
  state = seed;
}

std::int32_t next_random() {
  state = state * generator::multiplier + generator::increment;
  return static_cast<std::int32_t>(generator::output_of(state));
}

std::int32_t random_below(std::int32_t n) {
  if (n == 0) return 0;
  // x % INT32_MIN is x and x % -1 is 0: no dividend here can overflow the quotient.
  return next_random() % n;
}

std::uint64_t fill_by_four_lanes(std::uint64_t from, std::int32_t K, std::int32_t* draws,
                                 std::uint32_t n) {
  SIMULATION_PROBE_WAY("baseline");
  return four_lanes::with_reduction(n, [from, K, draws](auto reduce) {
    std::uint64_t s = from;
    four_lanes::fill(s, K, draws, reduce);
    return s;
  });
}

void fill_draws_with(const WayTable& way, std::int32_t N, std::int32_t K, std::int32_t* draws) {
  if (N == 0) {
    for (std::int32_t i = 0; i < K; ++i) draws[i] = 0;
    return;
  }
  if (K <= 0) return;
  state = way.fill(state, K, draws, magnitude(N));
}

std::uint64_t& generator_state() {
  return state;
}

void fill_draws(std::int32_t N, std::int32_t K, std::int32_t* draws) {
  // Every way gives the same draws.
  fill_draws_with(chosen_table(), N, K, draws);
}

}  // namespace simulation
