#include "simulation/random_draws.hpp"

#include "exact_remainder.hpp"

namespace simulation {
namespace {

// The step's multiplier: high word 346, low word 20021.
constexpr std::uint64_t multiplier = 0x0000015A00004E35;
// The step's increment; with the multiplier 1 mod 4 it gives the full period 2^64.
constexpr std::uint64_t increment = 1;
// The output keeps bits 32 to 62 of the state.
constexpr std::uint32_t output_mask = 0x7FFFFFFF;

// The state before the first seeding.
std::uint64_t state = 1;

// The magnitude of n; the 32-bit remainder of a non-negative dividend ignores the sign.
constexpr std::uint32_t magnitude(std::int32_t n) {
  const auto bits = static_cast<std::uint32_t>(n);
  return n < 0 ? 0U - bits : bits;
}

}  // namespace

void seed_random(std::uint32_t seed) {
  state = seed;
}

std::int32_t next_random() {
  state = state * multiplier + increment;
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(state >> 32) & output_mask);
}

std::int32_t random_below(std::int32_t n) {
  if (n == 0) return 0;
  // x % INT32_MIN is x and x % -1 is 0: no dividend here can overflow the quotient.
  return next_random() % n;
}

void fill_draws(std::int32_t N, std::int32_t K, std::int32_t* draws) {
  if (N == 0) {
    for (std::int32_t i = 0; i < K; ++i) draws[i] = 0;
    return;
  }
  const divisor d = make_divisor(magnitude(N));
  for (std::int32_t i = 0; i < K; ++i) {
    const auto x = static_cast<std::uint32_t>(next_random());
    draws[i] = static_cast<std::int32_t>(remainder(x, d));
  }
}

}  // namespace simulation
