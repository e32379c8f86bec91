// SPDX-License-Identifier: MIT
// The ways fill_draws can take: all give the same draws and leave the same generator state.
// Internal to the simulation library; the tests take each way that the machine has.
#pragma once

#include <cstdint>

namespace simulation {

enum class FillWay {
  lanes,         // four lanes of the generator in general-purpose registers, on every target
  wide_vectors,  // eight lanes in one AVX-512 vector, on x86-64 processors that have it
};

// True when this machine, and this build, can take the way.
bool fill_way_available(FillWay way);

// fill_draws by the given way, which must be available.
void fill_draws_by(FillWay way, std::int32_t N, std::int32_t K, std::int32_t* draws);

}  // namespace simulation
