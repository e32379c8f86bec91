// SPDX-License-Identifier: MIT
// The AVX-512 intrinsics of the AVX-512 way's sources, and the target region of their code: the
// processor's own, or, in a build for the tests that defines SIMULATION_EMULATE_AVX512, their
// portable emulation (avx512_emulated.hpp), built for the baseline target.
#pragma once

#include "cpu_ways.hpp"

#if defined(SIMULATION_EMULATE_AVX512)
#include "avx512_emulated.hpp"
// NOLINTBEGIN(bugprone-reserved-identifier,cert-dcl37-c,cert-dcl51-cpp)
using __m512i = simulation::avx512_emulated::Vector512;
using __m256i = simulation::avx512_emulated::Vector256;
using __mmask16 = simulation::avx512_emulated::Mask16;
// NOLINTEND(bugprone-reserved-identifier,cert-dcl37-c,cert-dcl51-cpp)
using namespace simulation::avx512_emulated;  // the intrinsics' names, as <immintrin.h> gives them
#define SIMULATION_AVX512_REGION
#define SIMULATION_END_AVX512_REGION
#else
#include <immintrin.h>
#define SIMULATION_AVX512_REGION \
  SIMULATION_TARGET_REGION(SIMULATION_FEATURE_STRING(SIMULATION_AVX512_FEATURES))
#define SIMULATION_END_AVX512_REGION SIMULATION_END_TARGET_REGION
#endif
