// SPDX-License-Identifier: MIT
// The tables are worked out by running the steps on one range of each pattern, and for ranges of
// 7 and 8 from the steps of the first partition and the tables of the shorter ranges. Their
// working arrays stand in static storage, so that the build needs little stack.
#include "write_tables.hpp"

#include <algorithm>
#include <cstddef>
#include <numeric>

namespace simulation::sort {

constinit WriteTables write_tables{};

namespace {

auto at(int t) {
  return static_cast<std::size_t>(t);
}

// One partition of d[lo..hi] by the sort's steps, one by one, on a copy: adds to `written` the
// offsets they store to, one bit each, and returns the pivot's final offset.
template <std::size_t size>
int literal_partition(std::array<int, size>& d, int lo, int hi, unsigned& written) {
  int i = lo, j = hi, k = (lo + hi) / 2;
  const int p = d[at(k)];
  auto element = [&d](int offset) -> int& { return d[at(offset)]; };
  auto mark = [&written](int offset) { written |= 1U << offset; };
  do {
    if (element(i) > p && k < j) {  // exchange with the right end
      std::swap(element(i), element(j));
      mark(i);
      mark(j);
      --j;
    } else if (element(i) > p) {  // past the pivot, which moves one place left
      const int x = element(i), y = element(k - 1);
      element(k) = x;
      element(k - 1) = p;
      mark(k);
      mark(k - 1);
      if (k - 1 > i) {
        element(i) = y;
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
    if (element(i) < p) {  // left of the pivot, which moves one place right
      element(k) = element(i);
      element(i) = element(k + 1);
      element(k + 1) = p;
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
void literal_sort(std::array<int, size>& d, int lo, int hi, unsigned& written) {
  if (hi - lo <= 0) return;
  const int k = literal_partition(d, lo, hi, written);
  literal_sort(d, lo, k - 1, written);
  literal_sort(d, k + 1, hi, written);
}

// The offsets written for each pattern of a range of n elements. Each pattern of order and
// ties is one way of sharing the n places among r values, in one order of those values: the
// shares come as restricted growth strings (the t-th place takes a share already named or the
// next new one), each in every order of its r values.
template <int n, std::size_t size>
void fill_pattern_table(std::array<std::uint8_t, size>& table) {
  std::array<int, longest_by_pattern> share{};
  std::array<int, longest_by_pattern> shares_up_to{};  // the count of shares named in places 0..t
  shares_up_to.fill(1);
  for (;;) {
    const int r = shares_up_to[at(n - 1)];
    std::array<int, longest_by_pattern> value_of{};
    std::iota(value_of.begin(), value_of.begin() + r, 0);
    do {
      std::array<int, longest_by_pattern> values{};
      for (int t = 0; t < n; ++t) values[at(t)] = value_of[at(share[at(t)])];
      const std::size_t pattern = pattern_index_of(values.data(), n);
      unsigned written = 0;
      literal_sort(values, 0, n - 1, written);
      table[pattern] = static_cast<std::uint8_t>(written);
    } while (std::next_permutation(value_of.begin(), value_of.begin() + r));
    // The next string: the last place that can take a later share does, and those after it 0.
    int t = n - 1;
    while (t > 0 && share[at(t)] == shares_up_to[at(t - 1)]) --t;
    if (t == 0) return;
    ++share[at(t)];
    shares_up_to[at(t)] = std::max(shares_up_to[at(t - 1)], share[at(t)] + 1);
    for (int u = t + 1; u < n; ++u) {
      share[at(u)] = 0;
      shares_up_to[at(u)] = shares_up_to[at(t)];
    }
  }
}

// The offsets that the steps write when they sort the whole of the m values 0..m-1 in d, in
// some order, from the table of shorter ranges where there is one: ranges of 4 to 6 by their
// pattern, which with each value its own rank is read straight from them, 7 by their order.
template <std::size_t size>
unsigned written_by_sort_of_order(std::array<int, size>& d, int m) {
  if (m >= 4 && m <= longest_by_pattern) {
    std::size_t index = 0;
    for (int t = 0; t < m; ++t)
      index = index * static_cast<std::size_t>(m) + static_cast<std::size_t>(d[at(t)]);
    return m == 4   ? write_tables.four[index]
           : m == 5 ? write_tables.five[index]
                    : write_tables.six[index];
  }
  if (m == shortest_by_order) return write_tables.seven[order_index_of<7>(d.data())];
  unsigned written = 0;
  literal_sort(d, 0, m - 1, written);
  return written;
}

// The values on one side of the first partition: where each stood, lowest first, and where it
// stands after the partition, counted from the side's start.
struct Side {
  int count = 0;
  std::array<int, longest_by_order> from{};
  std::array<int, longest_by_order> to{};

  void add(int offset, int place) {
    from[at(count)] = offset;
    to[at(count)] = place;
    ++count;
  }
};

// For every order of the values on one side: the part of an order's index that their own
// pairs make, and the offsets that the side's sort writes after the partition.
struct SideOrders {
  std::array<std::uint16_t, factorial(longest_by_order - 1)> parts;
  std::array<std::uint8_t, factorial(longest_by_order - 1)> masks;
};

// Working storage of the order tables' build, kept off the stack.
SideOrders left_orders, right_orders;

// Fills `orders` for one side of a range of n, its orders as std::next_permutation gives them,
// in which order their Lehmer code counts up by one each time.
template <int n>
void side_orders(const Side& side, SideOrders& orders) {
  const int m = side.count;
  std::array<std::size_t, longest_by_order> weight{};
  for (int t = 0; t < m; ++t) weight[at(t)] = digit_weight<n>(side.from[at(t)]);
  std::array<int, longest_by_order> before{};
  std::iota(before.begin(), before.begin() + m, 0);
  std::array<int, longest_by_order> digits{};
  std::size_t part = 0;
  std::size_t entry = 0;
  do {
    std::array<int, longest_by_order> after{};
    for (int t = 0; t < m; ++t) after[at(side.to[at(t)])] = before[at(t)];
    orders.parts[entry] = static_cast<std::uint16_t>(part);
    orders.masks[entry] = static_cast<std::uint8_t>(written_by_sort_of_order(after, m));
    ++entry;
    // The next code: the last digit below its bound, m - 1 - t, one up and every digit after it 0.
    int t = m - 2;
    for (; t >= 0 && digits[at(t)] == m - 1 - t; --t) {
      part -= static_cast<std::size_t>(digits[at(t)]) * weight[at(t)];
      digits[at(t)] = 0;
    }
    if (t >= 0) {
      ++digits[at(t)];
      part += weight[at(t)];
    }
  } while (std::next_permutation(before.begin(), before.begin() + m));
}

// Values of each class, as a partition of n distinct values would see them: those below the
// pivot 0, 1, ... from left to right, the pivot next, then those above it.
template <int n>
std::array<int, n> values_of_choice(unsigned greater) {
  constexpr int pivot = (n - 1) / 2;
  int below = 0;
  for (int q = 0; q < n; ++q) below += q != pivot && ((greater >> q) & 1U) == 0 ? 1 : 0;
  std::array<int, n> d{};
  int next_less = 0, next_greater = below + 1;
  for (int q = 0; q < n; ++q)
    d[at(q)] = q == pivot ? below : ((greater >> q) & 1U) != 0 ? next_greater++ : next_less++;
  return d;
}

// Runs the steps of one partition of n values for each choice of the greater ones, on values of
// that choice, and hands `use` the choice, the values before and after, the offsets written
// and the pivot's final place.
template <int n, typename Use>
void for_each_choice(Use use) {
  constexpr int pivot = (n - 1) / 2;
  for (unsigned greater = 0; greater < 1U << n; ++greater) {
    if (((greater >> pivot) & 1U) != 0) continue;  // the pivot is not greater than itself
    const std::array<int, n> d = values_of_choice<n>(greater);
    std::array<int, n> after = d;
    unsigned written = 0;
    const int k = literal_partition(after, 0, n - 1, written);
    use(greater, d, after, written, k);
  }
}

// The offsets written for each order of n distinct values: those of the first partition, by
// the steps, and those of the sorts of its two sides, from the shorter tables. The partition
// compares each value with the pivot alone, so where it moves each value and which offsets it
// writes depend only on which values are greater than the pivot: its steps run once for each
// such choice, on values rising from left to right on each side, and every order with that
// choice follows from the orders of its two sides. An order's index is a sum over its pairs: the
// choice's part, from the pairs across the sides and with the pivot, plus each side's part.
template <int n, std::size_t size>
void fill_order_table(std::array<std::uint8_t, size>& table) {
  for_each_choice<n>([&table](unsigned, const std::array<int, n>& d,
                              const std::array<int, n>& after, unsigned written, int) {
    // Each value's class, 0 below the pivot, 1 the pivot, 2 above it.
    const int less = d[at((n - 1) / 2)];
    std::array<int, n> kind{};
    for (int q = 0; q < n; ++q) kind[at(q)] = d[at(q)] < less ? 0 : d[at(q)] == less ? 1 : 2;
    Side left, right;
    std::size_t index = 0;
    for (int q = 0; q < n; ++q) {
      // The values are distinct, so a value's place after the partition tells which it was.
      const auto place =
          static_cast<int>(std::find(after.begin(), after.end(), d[at(q)]) - after.begin());
      if (kind[at(q)] == 0) left.add(q, place);
      if (kind[at(q)] == 2) right.add(q, place - less - 1);
      for (int u = q + 1; u < n; ++u)
        if (kind[at(q)] > kind[at(u)]) index += digit_weight<n>(q);
    }
    side_orders<n>(left, left_orders);
    side_orders<n>(right, right_orders);
    for (std::size_t x = 0; x < factorials[at(left.count)]; ++x)
      for (std::size_t y = 0; y < factorials[at(right.count)]; ++y)
        table[index + left_orders.parts[x] + right_orders.parts[y]] = static_cast<std::uint8_t>(
            written | left_orders.masks[x] | (unsigned{right_orders.masks[y]} << (less + 1)));
  });
}

// One partition of a range of n for each choice of the greater elements: the steps depend on no
// more, when no element but the pivot equals the pivot value, so one run of them per choice
// tells where every value goes and which offsets are written.
template <int n>
void fill_partition_table(std::array<std::uint64_t, choices>& table) {
  for_each_choice<n>([&table](unsigned greater, const std::array<int, n>& d,
                              const std::array<int, n>& after, unsigned written, int k) {
    std::uint64_t entry = static_cast<std::uint64_t>(written) << partition_written_shift;
    entry |= static_cast<std::uint64_t>(k) << partition_pivot_shift;
    // The values are 0..n-1, each once: where each stood, by value.
    std::array<std::uint64_t, n> from{};
    for (int q = 0; q < n; ++q) from[at(d[at(q)])] = static_cast<std::uint64_t>(q);
    for (int q = 0; q < n; ++q) entry |= from[at(after[at(q)])] << (partition_place_bits * q);
    table[choice_index(n, (n - 1) / 2, greater)] = entry;
  });
}

void build() {
  fill_pattern_table<4>(write_tables.four);
  fill_pattern_table<5>(write_tables.five);
  fill_pattern_table<6>(write_tables.six);
  // The sides of a range of 7 are at most 6 long, so its table needs no table of 7.
  fill_order_table<7>(write_tables.seven);
  fill_order_table<8>(write_tables.eight);
  fill_partition_table<9>(write_tables.partitions);
  fill_partition_table<10>(write_tables.partitions);
  fill_partition_table<11>(write_tables.partitions);
  fill_partition_table<12>(write_tables.partitions);
}

}  // namespace

void build_tables_once() {
  // Built by the initialisation of a static object, which the language runs once.
  struct Built {
    Built() { build(); }
  };
  static const Built built;
}

}  // namespace simulation::sort
