// SPDX-License-Identifier: MIT
// Micro-benchmarks of the trial's three steps, each beside a yardstick read in the same run:
// a bare loop of generator steps for the draws, std::sort and (with Boost) pdqsort and (with
// Highway) its vectorised quicksort on the same draws for the sort.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#if defined(FREQUENZA_HAVE_PDQSORT)
#include <boost/sort/pdqsort/pdqsort.hpp>
#endif
#if defined(FREQUENZA_HAVE_VQSORT)
#include <hwy/contrib/sort/vqsort.h>
#endif

#include "sentinel.hpp"
#include "simulation/judging.hpp"
#include "simulation/random_draws.hpp"
#include "simulation/trials.hpp"
#include "sort/sort_draws.hpp"
#include "way_table.hpp"

namespace {

using Ints = std::vector<std::int32_t>;

// The generator's step, written inline: the cost a draw cannot go below.
constexpr std::uint64_t multiplier = 0x0000015A00004E35;
constexpr std::uint64_t increment = 1;
constexpr std::uint32_t output_mask = 0x7FFFFFFF;

// Elements drawn ahead for the sorts: enough that refills are rare beside the sorts they time.
constexpr std::int32_t sort_pool_elements = 1 << 22;
// Elements drawn ahead for one level alone: few enough to stay in the second-level cache, as a
// trial's draws do in a run, so that a partition of 2,000 is not timed reading memory.
constexpr std::int32_t partition_pool_elements = 1 << 16;

// Trials drawn ahead, so that each timed sort gets fresh, unsorted draws.
class TrialPool {
 public:
  TrialPool(std::int32_t N, std::int32_t K, std::int32_t elements) : K_(K) {
    const std::int32_t trials = std::max<std::int32_t>(4, elements / std::max(K, 1));
    pristine_.resize(static_cast<std::size_t>(trials) * static_cast<std::size_t>(K));
    simulation::seed_random(20261215);
    for (std::int32_t t = 0; t < trials; ++t)
      simulation::fill_draws(N, K, trial_data(pristine_, t));
    work_ = pristine_;
    trials_ = trials;
  }
  // The next fresh trial; refills the pool, outside the timing, when all have been used.
  std::int32_t* next(benchmark::State& state) {
    if (used_ == trials_) {
      state.PauseTiming();
      work_ = pristine_;
      used_ = 0;
      state.ResumeTiming();
    }
    return trial_data(work_, used_++);
  }

 private:
  std::int32_t* trial_data(Ints& pool, std::int32_t t) const {
    return pool.data() + static_cast<std::ptrdiff_t>(t) * K_;
  }
  std::int32_t K_;
  std::int32_t trials_ = 0;
  std::int32_t used_ = 0;
  Ints pristine_;
  Ints work_;
};

std::int32_t arg(const benchmark::State& state, std::size_t i) {
  return static_cast<std::int32_t>(state.range(i));
}

void BM_GeneratorLoop(benchmark::State& state) {
  const std::int32_t K = arg(state, 1);
  Ints draws(static_cast<std::size_t>(K));
  std::uint64_t s = 1;
  for (auto _ : state) {
    for (auto& d : draws) {
      s = s * multiplier + increment;
      d = static_cast<std::int32_t>(static_cast<std::uint32_t>(s >> 32) & output_mask);
    }
    benchmark::DoNotOptimize(draws.data());
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * K);
}

void BM_FillDraws(benchmark::State& state) {
  const std::int32_t N = arg(state, 0);
  const std::int32_t K = arg(state, 1);
  Ints draws(static_cast<std::size_t>(K) + 1);
  simulation::seed_random(1);
  for (auto _ : state) {
    simulation::fill_draws(N, K, draws.data());
    benchmark::DoNotOptimize(draws.data());
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * K);
}

// The way that the third argument names by its index, as the benchmark's label; none, and the
// benchmark skipped, where the processor lacks it.
std::optional<simulation::Way> way_of(benchmark::State& state) {
  const auto way = simulation::all_ways.at(static_cast<std::size_t>(state.range(2)));
  if (!simulation::available(way)) {
    state.SkipWithError("the processor lacks this way");
    return std::nullopt;
  }
  state.SetLabel(std::string(simulation::name_of(way)));
  return way;
}

// The fill by each way the processor has, the third argument the way's index.
void BM_FillDrawsBy(benchmark::State& state) {
  const auto way = way_of(state);
  if (!way) return;
  const std::int32_t N = arg(state, 0);
  const std::int32_t K = arg(state, 1);
  Ints draws(static_cast<std::size_t>(K) + 1);
  simulation::seed_random(1);
  const simulation::WayTable& table = simulation::table_of(*way);
  for (auto _ : state) {
    simulation::fill_draws_with(table, N, K, draws.data());
    benchmark::DoNotOptimize(draws.data());
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * K);
}

// Times `sort` on fresh draws of one trial per iteration, from a pool of about `pooled` elements.
template <typename Sort>
void time_sort(benchmark::State& state, Sort sort, std::int32_t pooled = sort_pool_elements) {
  const std::int32_t K = arg(state, 1);
  TrialPool pool(arg(state, 0), K, pooled);
  for (auto _ : state) {
    std::int32_t* draws = pool.next(state);
    sort(draws, K);
    benchmark::DoNotOptimize(draws);
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * K);
}

void BM_SortDraws(benchmark::State& state) {
  time_sort(state,
            [](std::int32_t* draws, std::int32_t K) { simulation::sort_draws(0, K - 1, draws); });
}

// The sort by each way the processor has, the third argument the way's index: how much each
// instruction set's words and ranks bring, read in one run.
void BM_SortDrawsBy(benchmark::State& state) {
  const auto way = way_of(state);
  if (!way) return;
  time_sort(state, [way = *way](std::int32_t* draws, std::int32_t K) {
    simulation::sort_draws_by(way, 0, K - 1, draws);
  });
}

// The sort of the same few trials over and over, by each way the processor has: the processor
// then learns the branches that the draws decide, so that against BM_SortDrawsBy, on fresh
// draws, it shows what mispredicted branches cost. Each iteration's copy of its trial, at most
// 3% of the sort, is timed with it.
constexpr std::size_t repeated_trials = 4;
void BM_SortRepeatedDraws(benchmark::State& state) {
  const auto way = way_of(state);
  if (!way) return;
  const std::int32_t K = arg(state, 1);
  const auto size = static_cast<std::size_t>(K);
  Ints trials(repeated_trials * size);
  simulation::seed_random(20261215);
  for (std::size_t t = 0; t < repeated_trials; ++t)
    simulation::fill_draws(arg(state, 0), K, trials.data() + t * size);
  Ints work(size);
  std::size_t next = 0;
  for (auto _ : state) {
    std::copy_n(trials.data() + next * size, size, work.data());
    next = (next + 1) % repeated_trials;
    simulation::sort_draws_by(*way, 0, K - 1, work.data());
    benchmark::DoNotOptimize(work.data());
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * K);
}

// One level alone, the first partition of each trial: what a level costs beside the work it
// does on each element.
void BM_PartitionDraws(benchmark::State& state) {
  const simulation::Way way = simulation::best_way();
  time_sort(
      state,
      [way](std::int32_t* draws, std::int32_t K) {
        benchmark::DoNotOptimize(simulation::partition_draws_by(way, 0, K - 1, draws));
      },
      partition_pool_elements);
}

void BM_StdSort(benchmark::State& state) {
  time_sort(state, [](std::int32_t* draws, std::int32_t K) { std::sort(draws, draws + K); });
}

#if defined(FREQUENZA_HAVE_PDQSORT)
void BM_Pdqsort(benchmark::State& state) {
  time_sort(state, [](std::int32_t* draws, std::int32_t K) {
    boost::sort::pdqsort_branchless(draws, draws + K);
  });
}
#endif

#if defined(FREQUENZA_HAVE_VQSORT)
void BM_Vqsort(benchmark::State& state) {
  const hwy::Sorter sorter;
  time_sort(state, [&sorter](std::int32_t* draws, std::int32_t K) {
    sorter(draws, static_cast<std::size_t>(K), hwy::SortAscending());
  });
}
#endif

void BM_MaxRunEquals(benchmark::State& state) {
  const std::int32_t N = arg(state, 0);
  const std::int32_t K = arg(state, 1);
  Ints draws(static_cast<std::size_t>(K) + 1);
  simulation::seed_random(1);
  simulation::fill_draws(N, K, draws.data());
  std::sort(draws.begin(), draws.end() - 1);
  draws.back() = frequenza::sentinel_for(N);
  for (auto _ : state) {
    benchmark::DoNotOptimize(simulation::max_run_equals(2, K, draws.data()));
  }
  state.SetItemsProcessed(state.iterations() * K);
}

void BM_WholeTrial(benchmark::State& state) {
  const std::int32_t N = arg(state, 0);
  const std::int32_t K = arg(state, 1);
  Ints draws(static_cast<std::size_t>(K) + 1);
  draws.back() = frequenza::sentinel_for(N);
  simulation::seed_random(1);
  for (auto _ : state) {
    benchmark::DoNotOptimize(simulation::count_hits(1, N, K, 2, draws.data()));
  }
  state.SetItemsProcessed(state.iterations());
}

// (N, K): the birthday question, a wide set with many draws, a narrow set with many draws, and
// a huge trial of distinct values.
constexpr std::array<std::array<std::int64_t, 2>, 4> workload_args{
    {{365, 23}, {100000, 2000}, {4, 200}, {1000000000, 5000000}}};

void workloads(benchmark::internal::Benchmark* b) {
  for (const auto& [N, K] : workload_args) b->Args({N, K});
}

// (N, K, way) whose branches a processor can learn when the same draws come again: the
// workloads but huge, whose trials are too long for that, by each way.
void learnable(benchmark::internal::Benchmark* b) {
  for (std::size_t w = 0; w < simulation::all_ways.size(); ++w)
    for (const auto& [N, K] : workload_args)
      if (K <= 2000) b->Args({N, K, static_cast<std::int64_t>(w)});
}

// N and the lengths K for the sorts alone: ranges of nearly distinct values from the shortest
// that a level partitions to the long ones, to show how each sort's cost grows with the length.
constexpr std::int64_t distinct_bound = 1000000000;
constexpr std::array<std::int64_t, 9> length_args{9, 16, 24, 31, 32, 64, 256, 2000, 20000};

void lengths(benchmark::internal::Benchmark* b) {
  for (const std::int64_t K : length_args) b->Args({distinct_bound, K});
}

// (N, K, way): each way on the workloads and on the lengths.
void ways_on_workloads_and_lengths(benchmark::internal::Benchmark* b) {
  for (std::size_t w = 0; w < simulation::all_ways.size(); ++w) {
    const auto way = static_cast<std::int64_t>(w);
    for (const auto& [N, K] : workload_args) b->Args({N, K, way});
    for (const std::int64_t K : length_args) b->Args({distinct_bound, K, way});
  }
}

}  // namespace

BENCHMARK(BM_GeneratorLoop)->Apply(workloads);
BENCHMARK(BM_FillDraws)->Apply(workloads);
BENCHMARK(BM_FillDrawsBy)->Apply(ways_on_workloads_and_lengths);
BENCHMARK(BM_SortDraws)->Apply(workloads)->Apply(lengths);
BENCHMARK(BM_SortDrawsBy)->Apply(ways_on_workloads_and_lengths);
BENCHMARK(BM_SortRepeatedDraws)->Apply(learnable);
BENCHMARK(BM_PartitionDraws)->Apply(lengths);
BENCHMARK(BM_StdSort)->Apply(workloads)->Apply(lengths);
#if defined(FREQUENZA_HAVE_PDQSORT)
BENCHMARK(BM_Pdqsort)->Apply(workloads)->Apply(lengths);
#endif
#if defined(FREQUENZA_HAVE_VQSORT)
BENCHMARK(BM_Vqsort)->Apply(workloads)->Apply(lengths);
#endif
BENCHMARK(BM_MaxRunEquals)->Apply(workloads);
BENCHMARK(BM_WholeTrial)->Apply(workloads);

BENCHMARK_MAIN();
