// SPDX-License-Identifier: MIT
// Which positions the sort's steps write when they sort a whole range of 4 to 6 elements, by
// the pattern of order and ties among its values. Internal to the simulation library; worked
// out once, as the program starts, by running the steps on one range of each pattern.
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <numeric>

namespace simulation::short_range {

// The longest range the table covers; ranges of 2 and 3 are sorted without it.
constexpr int longest = 6;

// A range's pattern: each element's rank, the count of elements less than it, as one digit in
// base n, the first element's the most significant. Equal values share a rank, so every
// pattern of order and ties has its own index.
constexpr std::size_t patterns(int n) {
  std::size_t p = 1;
  for (int i = 0; i < n; ++i) p *= static_cast<std::size_t>(n);
  return p;
}

// The pattern's index of the n values from `at`, in the order they stand.
template <typename Value>
constexpr std::size_t pattern_index_of(const Value* at, int n) {
  std::size_t index = 0;
  for (int t = 0; t < n; ++t) {
    std::size_t rank = 0;
    for (int u = 0; u < n; ++u) rank += at[u] < at[t] ? 1 : 0;
    index = index * static_cast<std::size_t>(n) + rank;
  }
  return index;
}

// One partition of d[lo..hi] by the sort's steps, one by one, on a copy: adds to `written` the
// positions they store to, one bit each, and returns the pivot's final position.
template <std::size_t size>
constexpr int literal_partition(std::array<int, size>& d, int lo, int hi, unsigned& written) {
  int i = lo, j = hi, k = (lo + hi) / 2;
  const int p = d[static_cast<std::size_t>(k)];
  auto at = [&d](int position) -> int& { return d[static_cast<std::size_t>(position)]; };
  auto mark = [&written](int position) { written |= 1U << position; };
  do {
    if (at(i) > p && k < j) {  // exchange with the right end
      const int x = at(i);
      at(i) = at(j);
      at(j) = x;
      mark(i);
      mark(j);
      --j;
    } else if (at(i) > p) {  // past the pivot, which moves one place left
      const int x = at(i), y = at(k - 1);
      at(k) = x;
      at(k - 1) = p;
      mark(k);
      mark(k - 1);
      if (k - 1 > i) {
        at(i) = y;
        mark(i);
      } else {
        ++i;
      }
      --k;
    } else {
      ++i;
    }
  } while (k > i);
  if (hi - lo != 1) ++i;
  while (i <= j) {
    if (at(i) < p) {  // left of the pivot, which moves one place right
      at(k) = at(i);
      at(i) = at(k + 1);
      at(k + 1) = p;
      mark(k);
      mark(i);
      mark(k + 1);
      ++k;
    } else {
      ++i;
    }
  }
  return k;
}

// The steps of the whole sort of d[lo..hi], one by one, on a copy, recording as above.
template <std::size_t size>
constexpr void literal_sort(std::array<int, size>& d, int lo, int hi, unsigned& written) {
  if (hi - lo <= 0) return;
  const int k = literal_partition(d, lo, hi, written);
  literal_sort(d, lo, k - 1, written);
  literal_sort(d, k + 1, hi, written);
}

// The positions written for each pattern of a range of n elements, one bit each. Each pattern
// of order and ties is one way of sharing the n places among r values, in one order of those
// values: the shares come as restricted growth strings (the t-th place takes a share already
// named or the next new one), each in every order of its r values.
template <int n>
std::array<std::uint8_t, patterns(n)> make_table() {
  auto at = [](int t) { return static_cast<std::size_t>(t); };
  std::array<std::uint8_t, patterns(n)> table{};
  std::array<int, longest> share{};
  std::array<int, longest> shares_up_to{};  // the count of shares named in places 0..t
  shares_up_to.fill(1);
  for (;;) {
    const int r = shares_up_to[at(n - 1)];
    std::array<int, longest> value_of{};
    std::iota(value_of.begin(), value_of.begin() + r, 0);
    do {
      std::array<int, longest> values{};
      for (int t = 0; t < n; ++t) values[at(t)] = value_of[at(share[at(t)])];
      const std::size_t pattern = pattern_index_of(values.data(), n);
      unsigned written = 0;
      literal_sort(values, 0, n - 1, written);
      table[pattern] = static_cast<std::uint8_t>(written);
    } while (std::next_permutation(value_of.begin(), value_of.begin() + r));
    // The next string: the last place that can take a later share does, and those after it 0.
    int t = n - 1;
    while (t > 0 && share[at(t)] == shares_up_to[at(t - 1)]) --t;
    if (t == 0) return table;
    ++share[at(t)];
    shares_up_to[at(t)] = std::max(shares_up_to[at(t - 1)], share[at(t)] + 1);
    for (int u = t + 1; u < n; ++u) {
      share[at(u)] = 0;
      shares_up_to[at(u)] = shares_up_to[at(t)];
    }
  }
}

struct Tables {
  std::array<std::uint8_t, patterns(4)> four = make_table<4>();
  std::array<std::uint8_t, patterns(5)> five = make_table<5>();
  std::array<std::uint8_t, patterns(6)> six = make_table<6>();
};

}  // namespace simulation::short_range
