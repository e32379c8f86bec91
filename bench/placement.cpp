// SPDX-License-Identifier: MIT
// One placement of the draws buffer, timed in a process of its own: each way's sort, its fill
// and the scan, on the same draws, with the buffer starting at a given offset in a page and the
// page after its end never touched, as the allocator leaves it in a fresh program. Prints one
// line per step: its name, the way and the nanoseconds per trial. bench/placement.py runs it
// at every placement.
//
// usage: placement K OFFSET STEP WAY   (STEP: sort, fill or scan; WAY: baseline, avx2, avx512)
#include <sys/mman.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string_view>
#include <vector>

#include "simulation/judging.hpp"
#include "simulation/random_draws.hpp"
#include "sort/sort_draws.hpp"
#include "way_table.hpp"

namespace {

// The bytes of a page on every target this runs on.
constexpr std::size_t page_bytes = 4096;
// The set the draws come from: nearly all distinct, so that the sort does its full work.
constexpr std::int32_t draws_bound = 1000000000;
// Elements sorted per timed batch: enough that the clock's own cost is small beside them.
constexpr std::int64_t batch_elements = 40000;
// Batches timed; the fastest is kept, as the least disturbed by the rest of the machine.
constexpr int batches = 5;

using Clock = std::chrono::steady_clock;

template <typename Work>
double fastest_batch_ns(int trials, Work work) {
  double best = 1e300;
  for (int b = 0; b < batches; ++b) {
    const auto start = Clock::now();
    for (int t = 0; t < trials; ++t) work(t);
    const std::chrono::duration<double, std::nano> took = Clock::now() - start;
    best = std::min(best, took.count() / trials);
  }
  return best;
}

simulation::Way way_named(std::string_view name) {
  for (const simulation::Way w : simulation::all_ways)
    if (simulation::name_of(w) == name) return w;
  std::fprintf(stderr, "no way named %.*s\n", static_cast<int>(name.size()), name.data());
  std::exit(2);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 5) {
    std::fprintf(stderr, "usage: placement K OFFSET STEP WAY\n");
    return 2;
  }
  const std::int32_t K = std::atoi(argv[1]);
  const auto offset = static_cast<std::size_t>(std::atol(argv[2])) % page_bytes;
  const std::string_view step = argv[3];
  const simulation::Way way = way_named(argv[4]);
  if (K < 2 || !simulation::available(way)) return 3;

  // The buffer's pages are touched, the one after them is not: the masked accesses near the
  // end then meet what they meet in the program.
  const std::size_t bytes = 4 * (static_cast<std::size_t>(K) + 1);
  const std::size_t used_pages = (offset + bytes + page_bytes - 1) / page_bytes;
  void* region = mmap(nullptr, (used_pages + 1) * page_bytes, PROT_READ | PROT_WRITE,
                      MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (region == MAP_FAILED) return 4;
  std::memset(region, 0, used_pages * page_bytes);
  auto* draws = reinterpret_cast<std::int32_t*>(static_cast<char*>(region) + offset);
  draws[K] = draws_bound + 1;

  const int trials = static_cast<int>(std::max<std::int64_t>(1, batch_elements / K));
  std::vector<std::int32_t> pool(static_cast<std::size_t>(trials) * static_cast<std::size_t>(K));
  simulation::seed_random(20261217);
  for (int t = 0; t < trials; ++t)
    simulation::fill_draws(draws_bound, K, pool.data() + static_cast<std::ptrdiff_t>(t) * K);
  const auto copy_in = [&](int t) {
    std::memcpy(draws, pool.data() + static_cast<std::ptrdiff_t>(t) * K, bytes - 4);
  };

  double ns = 0;
  if (step == "sort") {
    // The copy of each trial into the buffer is timed alone and taken off.
    const double with_copy = fastest_batch_ns(trials, [&](int t) {
      copy_in(t);
      simulation::sort_draws_by(way, 0, K - 1, draws);
    });
    ns = with_copy - fastest_batch_ns(trials, copy_in);
  } else if (step == "fill") {
    ns = fastest_batch_ns(trials, [&](int) {
      simulation::fill_draws_with(simulation::table_of(way), draws_bound, K, draws);
    });
  } else if (step == "scan") {
    copy_in(0);
    std::sort(draws, draws + K);
    volatile bool sink = false;
    ns = fastest_batch_ns(trials, [&](int) { sink = simulation::max_run_equals(2, K, draws); });
  } else {
    return 2;
  }
  std::printf("%.*s %s %.2f\n", static_cast<int>(step.size()), step.data(), argv[4], ns);
  return 0;
}
