// SPDX-License-Identifier: MIT
// Which positions the sort's steps write when they sort a whole range of 4 to 6 elements, by
// the pattern of order and ties among its values. Internal to the simulation library; worked
// out once, as the program starts, by running the steps on one range of each pattern.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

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

// The positions written for each pattern of a range of n elements, one bit each. The values
// 0..n-1, in every assignment whose values used run from 0 without a gap, give every pattern.
template <int n>
std::array<std::uint8_t, patterns(n)> make_table() {
  std::array<std::uint8_t, patterns(n)> table{};
  std::array<int, longest> values{};
  for (std::size_t code = 0; code < patterns(n); ++code) {
    std::size_t rest = code;
    unsigned used = 0;
    for (int i = 0; i < n; ++i) {
      values[static_cast<std::size_t>(i)] = static_cast<int>(rest % n);
      used |= 1U << values[static_cast<std::size_t>(i)];
      rest /= n;
    }
    if ((used & (used + 1)) != 0) continue;  // a gap: the same pattern as a smaller code
    const std::size_t pattern = pattern_index_of(values.data(), n);
    unsigned written = 0;
    literal_sort(values, 0, n - 1, written);
    table[pattern] = static_cast<std::uint8_t>(written);
  }
  return table;
}

struct Tables {
  std::array<std::uint8_t, patterns(4)> four = make_table<4>();
  std::array<std::uint8_t, patterns(5)> five = make_table<5>();
  std::array<std::uint8_t, patterns(6)> six = make_table<6>();
};

}  // namespace simulation::short_range
