// SPDX-License-Identifier: MIT
// What a probed build of the sort reports: every position it stores to, while a test listens.
#pragma once

#include <cstdint>
#include <vector>

namespace probes {

// Where the stores go while a test has set it; null otherwise.
inline std::vector<const std::int32_t*>* listener = nullptr;

inline void stored(const std::int32_t* at) {
  if (listener != nullptr) listener->push_back(at);
}

}  // namespace probes
