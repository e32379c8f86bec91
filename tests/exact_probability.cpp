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

// The binomial probabilities of 0..m successes with chance p, into pmf[0..m]: worked out from
// the most likely count outwards and then scaled to sum to 1, so that no term underflows where
// it matters, even where long double is no wider than double. Precondition: 0 < p < 1.
void binomial(std::int32_t m, long double p, Table& pmf) {
  const auto size = static_cast<std::size_t>(m) + 1;
  const auto mode =
      std::min(static_cast<std::size_t>(static_cast<long double>(m + 1) * p), size - 1);
  const long double odds = p / (1.0L - p);
  pmf[mode] = 1.0L;
  for (std::size_t c = mode + 1; c < size; ++c)
    pmf[c] = pmf[c - 1] * static_cast<long double>(size - c) / static_cast<long double>(c) * odds;
  for (std::size_t c = mode; c-- > 0;)
    pmf[c] = pmf[c + 1] * static_cast<long double>(c + 1) / static_cast<long double>(size - 1 - c) /
             odds;
  long double total = 0.0L;
  for (std::size_t c = 0; c < size; ++c) total += pmf[c];
  for (std::size_t c = 0; c < size; ++c) pmf[c] /= total;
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
