// SPDX-License-Identifier: MIT
// A plain model of the trial, every step as written and none of the engine's shortcuts: a
// division per draw, both sides of every sort recursive, the longest run with its closed flag.
// The tests hold the engine to the same arrangements and the same hit counts.
#pragma once

#include <cstdint>
#include <set>
#include <vector>

namespace model {

inline std::uint64_t state = 1;

inline std::int32_t draw_below(std::int32_t n) {
  if (n == 0) return 0;
  state = state * 0x0000015A00004E35ULL + 1;
  const auto x = static_cast<std::int32_t>((state >> 32) & 0x7FFFFFFFU);
  return x % n;
}

// Positions written, when a caller wants them.
using Written = std::set<std::int32_t>;

inline void put(std::int32_t* d, std::int32_t position, std::int32_t value, Written* written) {
  d[position] = value;
  if (written != nullptr) written->insert(position);
}

// One partition, every step as written, with both phases; returns the pivot's position.
inline std::int32_t partition(std::int32_t lo, std::int32_t hi, std::int32_t* d,
                              Written* written = nullptr) {
  std::int32_t i = lo, j = hi, k = (lo + hi) / 2;
  const std::int32_t p = d[k];
  do {
    if (d[i] > p && k < j) {
      const std::int32_t x = d[i], y = d[j];
      put(d, i, y, written);
      put(d, j, x, written);
      --j;
    } else if (d[i] > p) {
      const std::int32_t x = d[i], y = d[k - 1];
      put(d, k, x, written);
      put(d, k - 1, p, written);
      if (k - 1 > i) put(d, i, y, written);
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
      put(d, k, y, written);
      put(d, i, d[k + 1], written);
      put(d, k + 1, p, written);
      ++k;
    } else {
      ++i;
    }
  }
  return k;
}

inline void sort(std::int32_t lo, std::int32_t hi, std::int32_t* d, Written* written = nullptr) {
  if (hi - lo <= 0) return;
  const std::int32_t k = partition(lo, hi, d, written);
  sort(lo, k - 1, d, written);
  sort(k + 1, hi, d, written);
}

inline bool longest_run_is(std::int32_t Z, std::int32_t K, const std::int32_t* d) {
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

inline std::int32_t count_hits(std::uint32_t seed, std::int32_t trials, std::int32_t N,
                               std::int32_t K, std::int32_t Z) {
  state = seed;
  std::vector<std::int32_t> d(static_cast<std::size_t>(K) + 1);
  // N + 1 wrapping, but 1 for N = -1, whose draws are all 0 as those of N = 1 are.
  d.back() = N == -1 ? 1 : static_cast<std::int32_t>(static_cast<std::uint32_t>(N) + 1U);
  std::int32_t hits = 0;
  for (std::int32_t t = 0; t < trials; ++t) {
    for (std::int32_t i = 0; i < K; ++i) d[static_cast<std::size_t>(i)] = draw_below(N);
    sort(0, K - 1, d.data());
    if (longest_run_is(Z, K, d.data())) ++hits;
  }
  return hits;
}

}  // namespace model
