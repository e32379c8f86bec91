// SPDX-License-Identifier: MIT
// Buffers placed against a page boundary, for the tests of the masked accesses near one.
#pragma once

#include <cstdint>
#include <vector>

#include "page_windows.hpp"

namespace test_support {

// The elements of one page.
inline constexpr std::int32_t page_elements =
    static_cast<std::int32_t>(simulation::pages::page_bytes / sizeof(std::int32_t));

// The index in `buffer` of the element that begins the page `pages` pages after its first whole
// one; the buffer must hold it.
inline std::int32_t page_start_in(const std::vector<std::int32_t>& buffer, std::int32_t pages) {
  const auto address = reinterpret_cast<std::uintptr_t>(buffer.data());
  const auto before_page =
      (simulation::pages::page_bytes - address % simulation::pages::page_bytes) %
      simulation::pages::page_bytes;
  return static_cast<std::int32_t>(before_page / sizeof(std::int32_t)) + pages * page_elements;
}

}  // namespace test_support
