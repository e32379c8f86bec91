// The trial loop against a plain model of the run, written step by step with none of the
// engine's shortcuts (a division per draw, both sides of every sort recursive, the longest run
// with its closed flag), over several workloads and seeds: the hit counts must be identical.
#include "trials.hpp"

#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <cstdlib>
#include <new>
#include <vector>

#include "simulation/random_draws.hpp"

namespace {

namespace model {

std::uint64_t state = 1;

std::int32_t draw_below(std::int32_t n) {
  if (n == 0) return 0;
  state = state * 0x0000015A00004E35ULL + 1;
  const auto x = static_cast<std::int32_t>((state >> 32) & 0x7FFFFFFFU);
  return x % n;
}

void sort(std::int32_t lo, std::int32_t hi, std::int32_t* d) {
  if (hi - lo <= 0) return;
  std::int32_t i = lo, j = hi, k = (lo + hi) / 2;
  const std::int32_t p = d[k];
  do {
    if (d[i] > p && k < j) {
      std::swap(d[i], d[j]);
      --j;
    } else if (d[i] > p) {
      const std::int32_t x = d[i], y = d[k - 1];
      d[k] = x;
      d[k - 1] = p;
      if (k - 1 > i) d[i] = y;
      if (k - 1 == i) ++i;
      --k;
    } else {
      ++i;
    }
  } while (k > i);
  if (hi - lo != 1) ++i;
  while (i <= j) {
    if (d[i] < p) {
      const std::int32_t y = d[i];
      d[k] = y;
      d[i] = d[k + 1];
      d[k + 1] = p;
      ++k;
    } else {
      ++i;
    }
  }
  sort(lo, k - 1, d);
  sort(k + 1, hi, d);
}

bool longest_run_is(std::int32_t Z, std::int32_t K, const std::int32_t* d) {
  std::int32_t longest = 1, index = 0;
  if (K > 0) {
    do {
      const std::int32_t start = index;
      bool closed = false;
      while (!closed && index < K) {
        ++index;
        closed = d[index] != d[index - 1];
      }
      if (index - start > longest && closed) longest = index - start;
    } while (index < K);
  }
  return Z == longest;
}

std::int32_t count_hits(std::uint32_t seed, std::int32_t trials, std::int32_t N, std::int32_t K,
                        std::int32_t Z) {
  state = seed;
  std::vector<std::int32_t> d(static_cast<std::size_t>(K) + 1);
  d.back() = frequenza::sentinel_for(N);
  std::int32_t hits = 0;
  for (std::int32_t t = 0; t < trials; ++t) {
    for (std::int32_t i = 0; i < K; ++i) d[static_cast<std::size_t>(i)] = draw_below(N);
    sort(0, K - 1, d.data());
    if (longest_run_is(Z, K, d.data())) ++hits;
  }
  return hits;
}

}  // namespace model

}  // namespace

TEST(TrialLoop, SameHitsAsThePlainModel) {
  const struct {
    std::int32_t trials, N, K, Z;
  } workloads[] = {
      {20000, 365, 23, 1}, {200, 100000, 2000, 2},  {2000, 4, 200, 60},      {5000, 6, 3, 2},
      {3000, 2, 64, 40},   {500, 10, 1000, 118},    {100, 0, 50, 50},        {100, -1, 9, 9},
      {300, -365, 23, 2},  {50, INT32_MIN, 300, 1}, {50, INT32_MAX, 300, 1}, {1000, 6, 0, 1},
      {2000, 3, 1, 1},     {400, 50, 2, 2},
  };
  for (const std::uint32_t seed : {1U, 20261215U, 0xFFFFFFFFU}) {
    for (const auto& w : workloads) {
      const std::int32_t expected = model::count_hits(seed, w.trials, w.N, w.K, w.Z);
      std::vector<std::int32_t> draws(static_cast<std::size_t>(w.K) + 1);
      draws.back() = frequenza::sentinel_for(w.N);
      simulation::seed_random(seed);
      EXPECT_EQ(frequenza::count_hits(w.trials, w.N, w.K, w.Z, draws.data()), expected)
          << "seed " << seed << ", trials " << w.trials << ", N " << w.N << ", K " << w.K << ", Z "
          << w.Z;
    }
  }
}

TEST(TrialLoop, SentinelSlot) {
  EXPECT_EQ(frequenza::sentinel_for(6), 7);
  EXPECT_EQ(frequenza::sentinel_for(0), 1);
  EXPECT_EQ(frequenza::sentinel_for(-1), 1);
  EXPECT_EQ(frequenza::sentinel_for(-2), -1);
  EXPECT_EQ(frequenza::sentinel_for(INT32_MAX), INT32_MIN);
}

namespace {
// Counts every allocation made through operator new in this test program.
std::size_t allocations = 0;
}  // namespace

void* operator new(std::size_t size) {
  ++allocations;
  if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
  throw std::bad_alloc();
}
void operator delete(void* p) noexcept {
  std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
  std::free(p);
}

TEST(TrialLoop, AllocatesNothing) {
  std::vector<std::int32_t> draws(2001);
  draws.back() = frequenza::sentinel_for(100000);
  simulation::seed_random(3);
  const std::size_t before = allocations;
  frequenza::count_hits(200, 100000, 2000, 2, draws.data());
  EXPECT_EQ(allocations, before);
}
