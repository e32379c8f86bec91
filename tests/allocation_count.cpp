// SPDX-License-Identifier: MIT
#include "allocation_count.hpp"

#include <cstdlib>
#include <new>

namespace allocation_count {
namespace {

Counts counts;

// Counts before it calls malloc, so a request that fails is counted too, and last_size keeps the
// size as asked, even 0.
void* allocate(std::size_t size) noexcept {
  ++counts.allocations;
  counts.last_size = size;
  // malloc(0) may return null, which the callers would take for a failure.
  return std::malloc(size == 0 ? 1 : size);
}

}  // namespace

// Returns a copy, so two calls around a piece of code can be subtracted.
Counts now() {
  return counts;
}

}  // namespace allocation_count

void* operator new(std::size_t size) {
  if (void* p = allocation_count::allocate(size)) return p;
  throw std::bad_alloc();
}
void* operator new[](std::size_t size) {
  if (void* p = allocation_count::allocate(size)) return p;
  throw std::bad_alloc();
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
  return allocation_count::allocate(size);
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
  return allocation_count::allocate(size);
}
// The storage came from malloc, so free is its match.
void operator delete(void* p) noexcept {
  std::free(p);
}
void operator delete[](void* p) noexcept {
  std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
  std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
  std::free(p);
}
