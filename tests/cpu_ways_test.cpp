// SPDX-License-Identifier: MIT
// The ways the hot code may take, against the processor's own report read here by CPUID, apart
// from the code under test: a way is available exactly when this build has it and the
// processor and its system support every feature it is built for.
#include <gtest/gtest.h>

#include <cstdint>
#include <iostream>
#include <string_view>
#include <vector>

#include "cpu_ways.hpp"

#if defined(SIMULATION_X86_WAYS)
#include <cpuid.h>
#endif

namespace {

using simulation::Way;

#if defined(SIMULATION_X86_WAYS)
// The registers of CPUID's leaf and subleaf; zeros where the processor has no such leaf.
struct Registers {
  unsigned eax = 0, ebx = 0, ecx = 0, edx = 0;
};

Registers cpuid(unsigned leaf, unsigned subleaf) {
  Registers r;
  if (__get_cpuid_count(leaf, subleaf, &r.eax, &r.ebx, &r.ecx, &r.edx) == 0) return {};
  return r;
}

bool bit(unsigned value, int at) {
  return ((value >> at) & 1U) != 0;
}

// The vector state the system saves and restores (XCR0), where it says it does (OSXSAVE).
std::uint64_t saved_state() {
  if (!bit(cpuid(1, 0).ecx, 27)) return 0;
  unsigned low = 0;
  unsigned high = 0;
  __asm__("xgetbv" : "=a"(low), "=d"(high) : "c"(0));
  return (std::uint64_t{high} << 32) | low;
}

// AVX2, BMI1, BMI2, POPCNT and FMA, with the system saving the AVX registers.
bool reports_avx2_way() {
  const Registers one = cpuid(1, 0);
  const Registers seven = cpuid(7, 0);
  const bool ymm_saved = (saved_state() & 0x6U) == 0x6U;  // SSE and AVX state
  return ymm_saved && bit(one.ecx, 23) && bit(one.ecx, 12) && bit(seven.ebx, 5) &&
         bit(seven.ebx, 3) && bit(seven.ebx, 8);
}

// The AVX2 way's features and AVX-512 F, DQ, BW and VL, with the system saving the mask and
// upper vector registers.
bool reports_avx512_way() {
  const Registers seven = cpuid(7, 0);
  const bool zmm_saved = (saved_state() & 0xE6U) == 0xE6U;  // and opmask, ZMM_Hi256, Hi16_ZMM
  return reports_avx2_way() && zmm_saved && bit(seven.ebx, 16) && bit(seven.ebx, 17) &&
         bit(seven.ebx, 30) && bit(seven.ebx, 31);
}
#endif

bool reported(Way way) {
  switch (way) {
    case Way::baseline:
      return true;
#if defined(SIMULATION_X86_WAYS)
    case Way::avx2:
      return reports_avx2_way();
    case Way::avx512:
      return reports_avx512_way();
#endif
    default:
      return false;
  }
}

}  // namespace

TEST(CpuWays, EachWayIsAvailableExactlyWhenTheProcessorReportsItsFeatures) {
  for (const Way way : simulation::all_ways) {
    EXPECT_EQ(simulation::available(way), reported(way))
        << simulation::name_of(way) << ": available() against the processor's report";
    std::cout << "[ way      ] " << simulation::name_of(way) << ": "
              << (reported(way) ? "this processor has it" : "this processor or build lacks it")
              << "\n";
  }
}

TEST(CpuWays, TheBestWayIsTheNewestAvailable) {
  EXPECT_TRUE(simulation::available(Way::baseline));
  Way newest = Way::baseline;
  for (const Way way : simulation::all_ways)
    if (reported(way)) newest = way;
  EXPECT_EQ(simulation::best_way(), newest)
      << simulation::name_of(simulation::best_way()) << " against " << simulation::name_of(newest);
}

TEST(CpuWays, EachWayNeedsEveryFeatureItIsBuiltFor) {
  // A processor that lacks any one of a way's features cannot take it, whatever this machine
  // has: the choice itself, apart from the processor's answers.
  const struct {
    Way way;
    std::vector<std::string_view> needs;
  } ways[] = {
      {Way::baseline, {}},
      {Way::avx2, {"avx2", "bmi", "bmi2", "popcnt", "fma"}},
      {Way::avx512,
       {"avx2", "bmi", "bmi2", "popcnt", "fma", "avx512f", "avx512bw", "avx512dq", "avx512vl"}},
  };
  for (const auto& w : ways) {
    EXPECT_TRUE(simulation::can_take(w.way, [](std::string_view) { return true; }))
        << simulation::name_of(w.way) << " with every feature";
    for (const std::string_view missing : w.needs)
      EXPECT_FALSE(simulation::can_take(
          w.way, [missing](std::string_view feature) { return feature != missing; }))
          << simulation::name_of(w.way) << " without " << missing;
  }
  EXPECT_TRUE(simulation::can_take(Way::baseline, [](std::string_view) { return false; }));
}
