// SPDX-License-Identifier: MIT
// Where a probed build of the simulation library reports to the tests: every store of the sort
// into the buffer, the window of every masked vector access, and which way's code ran. Nothing,
// in every other build.
#pragma once

// A build for the tests defines SIMULATION_PROBES; its probes are the tests' probes.hpp.
#if defined(SIMULATION_PROBES)
#include "probes.hpp"
#define SIMULATION_PROBE_STORE(position) probes::stored(position)
#define SIMULATION_PROBE_WINDOW(window, lanes) probes::accessed(window, lanes)
#define SIMULATION_PROBE_WAY(name) probes::ran(name)
#else
#define SIMULATION_PROBE_STORE(position) static_cast<void>(0)
#define SIMULATION_PROBE_WINDOW(window, lanes) static_cast<void>(0)
#define SIMULATION_PROBE_WAY(name) static_cast<void>(0)
#endif
