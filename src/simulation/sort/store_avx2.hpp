// SPDX-License-Identifier: MIT
// The AVX2 way's stores of whole vectors: write_vector(), its only store beside write(), seen
// element by element by a probed build as write()'s stores are. Part of the AVX2 way's code,
// after <immintrin.h>.
#pragma once

namespace simulation::sort::SIMULATION_SORT_WAY {

// The elements of a 128-bit and of a 256-bit vector.
constexpr std::ptrdiff_t elements_of_128 = sizeof(__m128i) / sizeof(std::int32_t);
constexpr std::ptrdiff_t elements_of_256 = sizeof(__m256i) / sizeof(std::int32_t);

// Where the count elements from `at` are stored at once, each seen by a probed build.
SIMULATION_ALWAYS_INLINE void* vector_place(Position at, std::ptrdiff_t count) {
  for (std::ptrdiff_t t = 0; t < count; ++t) SIMULATION_PROBE_STORE(at + t);
  return const_cast<std::int32_t*>(at);
}

// Stores the four or eight elements of v at the positions from `at` on.
SIMULATION_ALWAYS_INLINE void write_vector(Position at, __m128i v) {
  _mm_storeu_si128(static_cast<__m128i*>(vector_place(at, elements_of_128)), v);
}
SIMULATION_ALWAYS_INLINE void write_vector(Position at, __m256i v) {
  _mm256_storeu_si256(static_cast<__m256i*>(vector_place(at, elements_of_256)), v);
}

}  // namespace simulation::sort::SIMULATION_SORT_WAY
