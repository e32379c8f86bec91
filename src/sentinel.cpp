// SPDX-License-Identifier: MIT
#include "sentinel.hpp"

namespace frequenza {

std::int32_t sentinel_for(std::int32_t N) {
  if (N == -1) return 1;
  // Unsigned addition wraps, so N = 2147483647 gives -2147483648 without signed overflow.
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(N) + 1U);
}

}  // namespace frequenza
