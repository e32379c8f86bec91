// SPDX-License-Identifier: MIT
// The ways the hot code is built: once for every target and, on x86-64, twice more for newer
// processors, one of which the processor's features choose at run time. Every way gives the same
// results. Internal to the simulation library; the tests iterate every way.
#pragma once

#include <array>
#include <span>
#include <string_view>

// Where the x86-64 ways are built beside the baseline: GCC and Clang on x86-64. On Windows GCC
// keeps the stack aligned to 16 bytes only, yet may spill 32- or 64-byte vectors to it with
// aligned moves: there only where the build has its assembler make every such move unaligned.
#if (defined(__GNUC__) || defined(__clang__)) && defined(__x86_64__) && \
    (!defined(_WIN32) || defined(__clang__) || defined(SIMULATION_UNALIGNED_VECTOR_MOVES))
#define SIMULATION_X86_WAYS 1
#endif

// The features each x86-64 way is built for and asks the processor for, each written once: the
// target regions of the way's code and the run-time check are both made from these lists.
// Without spaces, which would end up in the strings.
// clang-format off
#define SIMULATION_AVX2_FEATURES avx2,bmi,bmi2,popcnt,fma
#define SIMULATION_AVX512_FEATURES SIMULATION_AVX2_FEATURES,avx512f,avx512bw,avx512dq,avx512vl
// clang-format on

#define SIMULATION_STRING_OF(...) #__VA_ARGS__
// A feature list as the one string "a,b,c" that target attributes and pragmas take.
#define SIMULATION_FEATURE_STRING(...) SIMULATION_STRING_OF(__VA_ARGS__)

// Every function defined between the two is built for the features: a way's whole code, its
// templates included, without an attribute on each.
#if defined(__clang__)
#define SIMULATION_TARGET_REGION(features) \
  _Pragma(SIMULATION_STRING_OF(            \
      clang attribute push(__attribute__((target(features))), apply_to = function)))
#define SIMULATION_END_TARGET_REGION _Pragma("clang attribute pop")
#else
#define SIMULATION_TARGET_REGION(features) \
  _Pragma("GCC push_options") _Pragma(SIMULATION_STRING_OF(GCC target(features)))
#define SIMULATION_END_TARGET_REGION _Pragma("GCC pop_options")
#endif

namespace simulation {

enum class Way {
  baseline,  // every target
  avx2,      // x86-64 with SIMULATION_AVX2_FEATURES
  avx512,    // x86-64 with SIMULATION_AVX512_FEATURES
};

inline constexpr std::array all_ways{Way::baseline, Way::avx2, Way::avx512};

std::string_view name_of(Way way);

// The features a way is built for, by the names the processor is asked for them by; none for
// the baseline.
std::span<const std::string_view> features_of(Way way);

// True when a processor whose features are those for which has(name) holds can take the way.
template <typename Has>
bool can_take(Way way, Has has) {
  for (const std::string_view feature : features_of(way))
    if (!has(feature)) return false;
  return true;
}

// True when this build has the way and this processor can take it. In a build for the tests
// that emulates the AVX-512 way, that way is available on every processor.
bool available(Way way);

// The newest way available, asked of the processor once.
Way best_way();

}  // namespace simulation
