// SPDX-License-Identifier: MIT
// For v values, let Q_v(m) be the chance that m draws, uniform over those v values, give no
// value more than z times. Splitting v = a + b, each draw falls among the first a values with
// chance a/v, so Q_v(m) = sum over i of Binomial(m, a/v)(i) * Q_a(i) * Q_b(m - i). Every term
// is a probability, so nothing cancels or overflows; Q_N comes from Q_1 by binary powering
// with O(K^2 log N) work, Q_1(m) being 1 for m <= z and 0 beyond.
#include "exact_probability.hpp"

#include <algorithm>
#include <cmath>
#include <vector>

namespace exact {
namespace {

using Table = std::vector<long double>;  // Q_v(m) for m = 0..K

// The binomial probabilities of 0..m successes with chance p, into pmf[0..m], worked out from
// the end with the larger weight so that the starting power cannot underflow.
void binomial(std::int32_t m, long double p, Table& pmf) {
  const bool from_top = p > 0.5L;
  const long double q = from_top ? 1.0L - p : p;  // the smaller chance, counted by c
  const long double ratio = q / (1.0L - q);
  long double term = std::pow(1.0L - q, static_cast<long double>(m));
  for (std::int32_t c = 0; c <= m; ++c) {
    pmf[static_cast<std::size_t>(from_top ? m - c : c)] = term;
    term *= static_cast<long double>(m - c) / static_cast<long double>(c + 1) * ratio;
  }
}

// Q_v for v values, with m = 0..K; entries past v * z are 0, so sums skip them.
struct Values {
  std::int64_t count;
  Table q;
  std::size_t support;  // the largest m with Q_v(m) possibly above 0
};

Values combine(const Values& first, const Values& second, std::int32_t K) {
  const auto size = static_cast<std::size_t>(K) + 1;
  const std::int64_t count = first.count + second.count;
  const long double p = static_cast<long double>(first.count) / static_cast<long double>(count);
  Values joined{count, Table(size, 0.0L), std::min(size - 1, first.support + second.support)};
  Table pmf(size);
  for (std::size_t m = 0; m <= joined.support; ++m) {
    binomial(static_cast<std::int32_t>(m), p, pmf);
    const std::size_t low = m > second.support ? m - second.support : 0;
    const std::size_t high = std::min(m, first.support);
    long double sum = 0.0L;
    for (std::size_t i = low; i <= high; ++i) sum += pmf[i] * first.q[i] * second.q[m - i];
    joined.q[m] = sum;
  }
  return joined;
}

}  // namespace

long double at_most(std::int64_t N, std::int32_t K, std::int32_t z) {
  if (z <= 0) return 0.0L;
  if (z >= K) return 1.0L;
  Values base{1, Table(static_cast<std::size_t>(K) + 1, 0.0L), static_cast<std::size_t>(z)};
  std::fill(base.q.begin(), base.q.begin() + z + 1, 1.0L);
  Values result{0, {}, 0};
  for (std::int64_t rest = N; rest > 0; rest /= 2) {
    if (rest % 2 == 1) result = result.count == 0 ? base : combine(result, base, K);
    if (rest > 1) base = combine(base, base, K);
  }
  return result.q[static_cast<std::size_t>(K)];
}

long double exactly(std::int64_t N, std::int32_t K, std::int32_t Z) {
  return at_most(N, K, Z) - at_most(N, K, Z - 1);
}

}  // namespace exact
