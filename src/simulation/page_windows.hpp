// SPDX-License-Identifier: MIT
// The page rule of the masked vector accesses of sixteen lanes: which partitions take the form
// near the ends of the range's pages, how far a window moves back into the range there, and
// where a store splits into windows that each lie in one page. Plain integer arithmetic, the same
// on every target, so that the rule is tested everywhere; the AVX-512 code carries out its answers.
#pragma once

#include <cstddef>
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

// How far a word's windows may reach past the elements it reads, in bytes: each window holds an
// element read, and its other lanes lie within a window's length of it.
inline constexpr std::uintptr_t window_reach = (window_elements - 1) * element_bytes;

// The bytes from a word's first element read to the far end of its last window: the windows
// start a window's length apart from the first element, up to the last that holds one read.
constexpr std::uintptr_t word_span(int count) {
  const auto last_window = static_cast<std::uintptr_t>((count > 1 ? count : 1) - 1) &
                           ~std::uintptr_t{window_elements - 1};
  return last_window * element_bytes + window_reach;
}

// The pages of a sort's range: the lowest address of the page of its first element, and the
// highest of an element in the page of its last. Any window between them lies in pages of the
// range, which the trial's fill has written.
struct RangePages {
  std::uintptr_t first_address = 0;
  std::uintptr_t last_address = 0;
};

// The pages of the range of elements from `first` to `last`.
constexpr RangePages pages_of(std::uintptr_t first, std::uintptr_t last) {
  return {first & ~(page_bytes - 1), (last | (page_bytes - 1)) - (element_bytes - 1)};
}

// True when the windows of a partition of the elements from address lo to address hi reach no
// page outside the range's: a window reaches no further than window_reach below the lowest
// element it reads, nor above the highest. Elsewhere the partition takes the form near the ends
// of the pages.
constexpr bool reach_stays_in(const RangePages& range, std::uintptr_t lo, std::uintptr_t hi) {
  return lo - range.first_address >= window_reach && range.last_address - hi >= window_reach;
}

// True when some address from `low` to `high` lies outside the range's pages.
constexpr bool leaves_the_pages(const RangePages& range, std::uintptr_t low, std::uintptr_t high) {
  return low < range.first_address || high > range.last_address;
}

// True when the addresses from `low` to `high` may leave the range's pages or cross a page
// boundary: a shift near the ends of the pages then moves its windows back into the range and
// splits each store there.
constexpr bool near_a_page_end(const RangePages& range, std::uintptr_t low, std::uintptr_t high) {
  return leaves_the_pages(range, low, high) || low / page_bytes != high / page_bytes;
}

// How far back a word's window of sixteen from the t-th element moves to end within the
// `readable` elements of the range from the word's start: none where it fits.
constexpr std::ptrdiff_t word_window_back(std::ptrdiff_t t, std::ptrdiff_t readable) {
  const std::ptrdiff_t past = t + static_cast<std::ptrdiff_t>(window_elements) - readable;
  return past > 0 ? past : 0;
}

// How far back a shift's window of sixteen moves to end at the range's last position, which lies
// `to_top` elements above the window's first: none where it fits.
constexpr std::ptrdiff_t shift_window_back(std::ptrdiff_t to_top) {
  const std::ptrdiff_t past = static_cast<std::ptrdiff_t>(window_elements) - 1 - to_top;
  return past > 0 ? past : 0;
}

}  // namespace simulation::pages
