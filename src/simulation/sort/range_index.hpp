// SPDX-License-Identifier: MIT
// The indices by which a whole short range finds its entry in the tables of offsets written:
// the pattern of order and ties of 4 to 6 values, and the order of 7 or 8 distinct values. Plain
// code, for the tables' builder and for targets without vectors.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace simulation::sort {

// The lengths below are counts of elements; a range lo..hi of `length` elements, both ends
// included, has hi - lo equal to span_of(length).
constexpr std::ptrdiff_t span_of(int length) {
  return length - 1;
}

// The longest range indexed by its pattern; ranges of 2 and 3 are sorted without a table.
constexpr int longest_by_pattern = 6;
// The range lengths indexed by their order, when their values are distinct.
constexpr int shortest_by_order = 7;
constexpr int longest_by_order = 8;

// The range lengths whose partition, when no element but the pivot equals the pivot value, is
// looked up by which elements are greater: the choice of the greater ones.
constexpr int shortest_by_choice = 9;
constexpr int longest_by_choice = 12;

// Where the choices of a length start in their table, each length's 2^(n-1) after the shorter.
constexpr std::size_t first_choice_of(int n) {
  return (std::size_t{1} << (n - 1)) - (std::size_t{1} << (shortest_by_choice - 1));
}
constexpr std::size_t choices = first_choice_of(longest_by_choice + 1);

// The entry of a choice of n elements: bit t of `greater` set when the t-th is greater than the
// pivot, which stands at `pivot` and is not; the pivot's bit left out.
constexpr std::size_t choice_index(int n, int pivot, std::uint32_t greater) {
  const std::uint32_t below = greater & ((1U << pivot) - 1);
  return first_choice_of(n) + (below | ((greater >> (pivot + 1)) << pivot));
}

// A range's pattern: each element's rank, the count of elements less than it, as one digit in
// base n, the first element's the most significant. Equal values share a rank, so every
// pattern of order and ties has its own index, below n^n.
constexpr std::size_t patterns(int n) {
  std::size_t p = 1;
  for (int i = 0; i < n; ++i) p *= static_cast<std::size_t>(n);
  return p;
}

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

constexpr std::size_t factorial(int n) {
  return n <= 1 ? 1 : static_cast<std::size_t>(n) * factorial(n - 1);
}

// 0! to 8!, looked up where the number is known only at run time.
constexpr auto factorials = [] {
  std::array<std::size_t, longest_by_order + 1> f{};
  for (int m = 0; m <= longest_by_order; ++m) f[static_cast<std::size_t>(m)] = factorial(m);
  return f;
}();

// The weight of the t-th element's digit in an order's index: (n - 1 - t)!.
template <int n>
constexpr std::size_t digit_weight(int t) {
  return factorials[static_cast<std::size_t>(n - 1 - t)];
}

// An order's index, its Lehmer code: for each element, how many after it are less, as the
// digits of a number in the factorial base. Distinct orders of distinct values have distinct
// indices below n!. Ties make an index too, but not one of their own.
template <int n, typename Value>
constexpr std::size_t order_index_of(const Value* d) {
  std::size_t index = 0;
  for (int t = 0; t < n - 1; ++t) {
    std::size_t less_after = 0;
    for (int u = t + 1; u < n; ++u) less_after += d[u] < d[t] ? 1 : 0;
    index += less_after * digit_weight<n>(t);
  }
  return index;
}

template <int n, typename Value>
constexpr bool all_distinct(const Value* d) {
  unsigned same = 0;
  for (int t = 0; t < n - 1; ++t)
    for (int u = t + 1; u < n; ++u) same |= d[t] == d[u] ? 1U : 0U;
  return same == 0;
}

}  // namespace simulation::sort
