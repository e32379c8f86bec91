// SPDX-License-Identifier: MIT
// A portable emulation of the AVX-512 intrinsics that the AVX-512 way's code takes, lane by lane,
// for building that code a second time for the tests on processors without AVX-512. A masked
// load or store touches its enabled lanes alone, as the instruction does, so that guard pages
// and probes see what they see of the real one. x86-64 only (its __m128i and byte order), and
// checked against the real instructions where the processor has them.
#pragma once

#include <emmintrin.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>

namespace simulation::avx512_emulated {

// The bytes of a vector, in the order of memory: lane l of width w at bytes w * l.
struct Vector512 {
  alignas(64) std::array<unsigned char, 64> bytes;
};
struct Vector256 {
  alignas(32) std::array<unsigned char, 32> bytes;
};
using Mask16 = std::uint16_t;

// The lanes of a vector of 32-bit elements.
constexpr int lanes32 = 16;
// The lanes of a vector of 64-bit elements.
constexpr int lanes64 = 8;

template <typename T, typename V>
inline T lane(const V& v, int l) {
  T x;
  std::memcpy(&x, v.bytes.data() + sizeof(T) * static_cast<std::size_t>(l), sizeof(T));
  return x;
}

template <typename T, typename V>
inline void set_lane(V& v, int l, T x) {
  std::memcpy(v.bytes.data() + sizeof(T) * static_cast<std::size_t>(l), &x, sizeof(T));
}

inline bool enabled(Mask16 k, int l) {
  return ((k >> l) & 1U) != 0;
}

// Each 32-bit or 64-bit lane of the result from the same lanes of a and b.
template <typename T, typename Op>
inline Vector512 each(const Vector512& a, const Vector512& b, Op op) {
  Vector512 r{};
  for (int l = 0; l < static_cast<int>(64 / sizeof(T)); ++l)
    set_lane<T>(r, l, static_cast<T>(op(lane<T>(a, l), lane<T>(b, l))));
  return r;
}

// The mask of the lanes, among k's, whose 32-bit elements pass the test.
template <typename Test>
inline Mask16 compare(Mask16 k, const Vector512& a, const Vector512& b, Test test) {
  unsigned bits = 0;
  for (int l = 0; l < lanes32; ++l)
    if (enabled(k, l) && test(lane<std::int32_t>(a, l), lane<std::int32_t>(b, l))) bits |= 1U << l;
  return static_cast<Mask16>(bits);
}

// The intrinsics by their own names, for the code that includes this in place of <immintrin.h>.
// NOLINTBEGIN(bugprone-reserved-identifier,cert-dcl37-c,cert-dcl51-cpp)

inline Vector512 _mm512_set1_epi32(int x) {
  Vector512 r{};
  for (int l = 0; l < lanes32; ++l) set_lane<std::int32_t>(r, l, x);
  return r;
}

inline Vector512 _mm512_set1_epi64(long long x) {
  Vector512 r{};
  for (int l = 0; l < lanes64; ++l) set_lane<std::int64_t>(r, l, x);
  return r;
}

inline Vector512 _mm512_setr_epi32(int e0, int e1, int e2, int e3, int e4, int e5, int e6, int e7,
                                   int e8, int e9, int e10, int e11, int e12, int e13, int e14,
                                   int e15) {
  const std::array<int, lanes32> e{e0, e1, e2,  e3,  e4,  e5,  e6,  e7,
                                   e8, e9, e10, e11, e12, e13, e14, e15};
  Vector512 r{};
  for (int l = 0; l < lanes32; ++l) set_lane<std::int32_t>(r, l, e[static_cast<std::size_t>(l)]);
  return r;
}

inline Vector512 _mm512_add_epi32(Vector512 a, Vector512 b) {
  return each<std::uint32_t>(a, b, [](std::uint32_t x, std::uint32_t y) { return x + y; });
}

inline Vector512 _mm512_sub_epi32(Vector512 a, Vector512 b) {
  return each<std::uint32_t>(a, b, [](std::uint32_t x, std::uint32_t y) { return x - y; });
}

inline Vector512 _mm512_add_epi64(Vector512 a, Vector512 b) {
  return each<std::uint64_t>(a, b, [](std::uint64_t x, std::uint64_t y) { return x + y; });
}

inline Vector512 _mm512_sub_epi64(Vector512 a, Vector512 b) {
  return each<std::uint64_t>(a, b, [](std::uint64_t x, std::uint64_t y) { return x - y; });
}

inline Vector512 _mm512_and_si512(Vector512 a, Vector512 b) {
  return each<std::uint64_t>(a, b, [](std::uint64_t x, std::uint64_t y) { return x & y; });
}

// The low 64 bits of each product.
inline Vector512 _mm512_mullo_epi64(Vector512 a, Vector512 b) {
  return each<std::uint64_t>(a, b, [](std::uint64_t x, std::uint64_t y) { return x * y; });
}

// The products of the low 32 bits of each 64-bit lane.
inline Vector512 _mm512_mul_epu32(Vector512 a, Vector512 b) {
  return each<std::uint64_t>(
      a, b, [](std::uint64_t x, std::uint64_t y) { return (x & 0xFFFFFFFFU) * (y & 0xFFFFFFFFU); });
}

// Each 64-bit lane shifted right, zeros in; past 63 places all zeros.
inline Vector512 _mm512_srli_epi64(Vector512 a, unsigned count) {
  return each<std::uint64_t>(
      a, a, [count](std::uint64_t x, std::uint64_t) { return count > 63 ? 0 : x >> count; });
}

// The same by the count in the low 64 bits of a 128-bit vector.
inline Vector512 _mm512_srl_epi64(Vector512 a, __m128i count) {
  const auto places = static_cast<std::uint64_t>(_mm_cvtsi128_si64(count));
  return _mm512_srli_epi64(a, places > 63 ? 64U : static_cast<unsigned>(places));
}

// Lane l takes a's lane idx[l] modulo 16 where k enables it, and zero elsewhere.
inline Vector512 _mm512_maskz_permutexvar_epi32(Mask16 k, Vector512 idx, Vector512 a) {
  Vector512 r{};
  for (int l = 0; l < lanes32; ++l)
    if (enabled(k, l))
      set_lane<std::uint32_t>(
          r, l, lane<std::uint32_t>(a, static_cast<int>(lane<std::uint32_t>(idx, l) & 15U)));
  return r;
}

// The bytes of a 32-bit lane, and where lane l's begin.
constexpr std::size_t lane32_bytes = 4;
inline std::size_t lane32_offset(int l) {
  return lane32_bytes * static_cast<std::size_t>(l);
}

inline void _mm512_mask_storeu_epi32(void* at, Mask16 k, Vector512 a) {
  for (int l = 0; l < lanes32; ++l)
    if (enabled(k, l))
      std::memcpy(static_cast<unsigned char*>(at) + lane32_offset(l),
                  a.bytes.data() + lane32_offset(l), lane32_bytes);
}

inline Vector512 _mm512_maskz_loadu_epi32(Mask16 k, const void* at) {
  Vector512 r{};
  for (int l = 0; l < lanes32; ++l)
    if (enabled(k, l))
      std::memcpy(r.bytes.data() + lane32_offset(l),
                  static_cast<const unsigned char*>(at) + lane32_offset(l), lane32_bytes);
  return r;
}

inline Vector512 _mm512_loadu_si512(const void* at) {
  Vector512 r{};
  std::memcpy(r.bytes.data(), at, r.bytes.size());
  return r;
}

inline Vector512 _mm512_load_si512(const void* at) {
  return _mm512_loadu_si512(at);
}

inline void _mm512_store_si512(void* at, Vector512 a) {
  std::memcpy(at, a.bytes.data(), a.bytes.size());
}

inline Mask16 _mm512_mask_cmpgt_epi32_mask(Mask16 k, Vector512 a, Vector512 b) {
  return compare(k, a, b, [](std::int32_t x, std::int32_t y) { return x > y; });
}

inline Mask16 _mm512_mask_cmplt_epi32_mask(Mask16 k, Vector512 a, Vector512 b) {
  return compare(k, a, b, [](std::int32_t x, std::int32_t y) { return x < y; });
}

inline Mask16 _mm512_cmpneq_epi32_mask(Vector512 a, Vector512 b) {
  return compare(0xFFFFU, a, b, [](std::int32_t x, std::int32_t y) { return x != y; });
}

// The low 32 bits of each 64-bit lane.
inline Vector256 _mm512_cvtepi64_epi32(Vector512 a) {
  Vector256 r{};
  for (int l = 0; l < lanes64; ++l)
    set_lane<std::uint32_t>(r, l, static_cast<std::uint32_t>(lane<std::uint64_t>(a, l)));
  return r;
}

// The 256 bits in the low half, zeros above.
inline Vector512 _mm512_zextsi256_si512(Vector256 a) {
  Vector512 r{};
  std::memcpy(r.bytes.data(), a.bytes.data(), a.bytes.size());
  return r;
}

inline void _mm256_storeu_si256(Vector256* at, Vector256 a) {
  std::memcpy(static_cast<void*>(at), a.bytes.data(), a.bytes.size());
}

// x with its bits from `index` up cleared, index taken from its low eight bits.
inline unsigned _bzhi_u32(unsigned x, unsigned index) {
  const unsigned n = index & 0xFFU;
  return n >= 32 ? x : x & ((1U << n) - 1U);
}

// NOLINTEND(bugprone-reserved-identifier,cert-dcl37-c,cert-dcl51-cpp)

}  // namespace simulation::avx512_emulated
