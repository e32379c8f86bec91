// SPDX-License-Identifier: MIT
// Where a masked vector store of up to sixteen elements places its windows of sixteen lanes:
// each within one page, so that no store reaches into a page its elements do not lie in. Plain
// integer arithmetic, the same on every target, so that the rule is tested everywhere.
#pragma once

#include <cstdint>

namespace simulation::pages {

// The smallest page of every target: a window within one of these is within a page of any.
inline constexpr std::uintptr_t page_bytes = 4096;
// The elements of one window: a vector of sixteen 32-bit lanes, 64 bytes.
inline constexpr unsigned window_elements = 16;
// The bytes of one element.
inline constexpr std::uintptr_t element_bytes = 4;
// The bytes of one window.
inline constexpr std::uintptr_t window_bytes = window_elements * element_bytes;

// The lanes of a window of sixteen elements from an address (bit l: the element l places on), as
// two consecutive windows of sixteen lanes: lane l takes lane shift + l of the pair, and the
// windows begin `shift` elements before the address. A window that its page holds whole is the
// first one itself; one that crosses the end of its page has the two meet at the page's end, so
// that each lies in one page. A window whose lanes are all clear is not accessed.
struct SpanWindows {
  unsigned shift;
  std::uint32_t low_lanes;   // of the window from the run's address - shift
  std::uint32_t high_lanes;  // of the window sixteen elements above that one
};

// The elements from `address` (a multiple of element_bytes) to the end of its page.
constexpr unsigned elements_to_page_end(std::uintptr_t address) {
  return static_cast<unsigned>((page_bytes - (address & (page_bytes - 1))) / element_bytes);
}

// True when the window of sixteen elements from `address` lies in one page.
constexpr bool window_fits(std::uintptr_t address) {
  return elements_to_page_end(address) >= window_elements;
}

constexpr SpanWindows span_windows(std::uintptr_t address, std::uint32_t lanes) {
  const unsigned room = elements_to_page_end(address);
  const unsigned shift = room >= window_elements ? 0 : window_elements - room;
  return {shift, (lanes << shift) & 0xFFFFU, lanes >> (window_elements - shift)};
}

// The lanes of a run of `count` (0 to 16) elements from a window's start.
constexpr std::uint32_t run_lanes(unsigned count) {
  return (std::uint32_t{1} << count) - 1;  // count <= 16: no overflow
}

}  // namespace simulation::pages
