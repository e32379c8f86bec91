// SPDX-License-Identifier: MIT
// One whole run by a way the processor has: the hit count of T trials of K draws below N with a
// longest run of Z, the generator seeded by a fixed seed, so that every way's count can be
// compared and each way's run timed from outside.
#include <charconv>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string_view>
#include <vector>

#include "cpu_ways.hpp"
#include "sentinel.hpp"
#include "simulation/random_draws.hpp"
#include "way_table.hpp"

namespace {

// The seed of every run, so that each way draws the same trials.
constexpr std::uint32_t fixed_seed = 20261218;

void usage(std::FILE* to) {
  std::fprintf(to,
               "usage: whole_run WAY T N K Z    the hit count of T trials by WAY\n"
               "       whole_run --ways         the ways this processor has, one a line\n"
               "WAY is baseline, avx2 or avx512; T >= 0, K >= 0, N and Z any 32-bit integers.\n"
               "The generator is seeded with %u before the first trial.\n",
               static_cast<unsigned>(fixed_seed));
}

bool parse(const char* text, std::int32_t& value) {
  const char* end = text + std::strlen(text);
  const auto [at, error] = std::from_chars(text, end, value);
  return error == std::errc{} && at == end;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 2 && std::string_view(argv[1]) == "--help") {
    usage(stdout);
    return 0;
  }
  if (argc == 2 && std::string_view(argv[1]) == "--ways") {
    for (const simulation::Way way : simulation::all_ways)
      if (simulation::available(way))
        std::printf("%.*s\n", static_cast<int>(simulation::name_of(way).size()),
                    simulation::name_of(way).data());
    return 0;
  }
  std::int32_t T = 0;
  std::int32_t N = 0;
  std::int32_t K = 0;
  std::int32_t Z = 0;
  if (argc != 6 || !parse(argv[2], T) || !parse(argv[3], N) || !parse(argv[4], K) ||
      !parse(argv[5], Z) || T < 0 || K < 0) {
    usage(stderr);
    return 2;
  }
  const simulation::Way* chosen = nullptr;
  for (const simulation::Way& way : simulation::all_ways)
    if (simulation::name_of(way) == argv[1]) chosen = &way;
  if (chosen == nullptr || !simulation::available(*chosen)) {
    std::fprintf(stderr, "whole_run: this processor has no way named %s (see --ways)\n", argv[1]);
    return 2;
  }
  std::vector<std::int32_t> draws(static_cast<std::size_t>(K) + 1);
  draws.back() = frequenza::sentinel_for(N);
  simulation::seed_random(fixed_seed);
  const std::int32_t hits =
      simulation::count_hits_with(simulation::table_of(*chosen), T, N, K, Z, draws.data());
  std::printf("%d\n", static_cast<int>(hits));
  return 0;
}
