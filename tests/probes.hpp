// SPDX-License-Identifier: MIT
// What a probed build of the sort reports, while a test listens: every position it stores to,
// the window and lanes of every masked vector access, and which way's code ran last.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace probes {

// Where the stores go while a test has set it; null otherwise.
inline std::vector<const std::int32_t*>* listener = nullptr;

inline void stored(const std::int32_t* at) {
  if (listener != nullptr) listener->push_back(at);
}

// A masked access: its window's first element and the lanes it reads or writes.
struct Window {
  const std::int32_t* at;
  unsigned lanes;
};

// The masked accesses since a test last set `windows_seen` to 0, the first `window_capacity`
// of them kept: recorded by plain stores, with no call between a mask's making and its use.
inline constexpr std::size_t window_capacity = std::size_t{1} << 16;
inline Window windows[window_capacity];
inline std::size_t windows_seen = 0;

inline void accessed(const std::int32_t* at, unsigned lanes) {
  windows[windows_seen % window_capacity] = {at, lanes};
  ++windows_seen;
}

// The name of the way whose fill, sort or trial loop ran last, as its code names itself.
inline const char* way_ran = nullptr;

inline void ran(const char* way) {
  way_ran = way;
}

}  // namespace probes
