// SPDX-License-Identifier: MIT
// The tables of offsets written: for each pattern of a range of 4 to 6 values and each order
// of 7 or 8 distinct values, the offsets from the range's start that the sort's steps write when
// they sort the whole range, one bit each; and for each choice of the greater elements of a range
// of 9 to 12, what one partition moves and writes. Built on first use by build_tables_once(); the
// hot path only reads them.
#pragma once

#include <array>
#include <cstdint>

#include "range_index.hpp"

namespace simulation::sort {

struct WriteTables {
  std::array<std::uint8_t, patterns(4)> four;
  std::array<std::uint8_t, patterns(5)> five;
  std::array<std::uint8_t, patterns(6)> six;
  std::array<std::uint8_t, factorial(7)> seven;
  std::array<std::uint8_t, factorial(8)> eight;
  // One partition per choice: bits 4q to 4q+3 the offset, from the range's start, whose value
  // comes to offset q; bit 48 + q set when the steps write offset q; bits 60 to 63 the offset
  // where the pivot ends (the fields below). Offsets from the length on: from 0, not written.
  std::array<std::uint64_t, choices> partitions;
};

// The fields of a partition's entry: the bits of one place, and where the written offsets and
// the pivot's place start.
constexpr int partition_place_bits = 4;
constexpr int partition_written_shift = partition_place_bits * longest_by_choice;
constexpr int partition_pivot_shift = partition_written_shift + longest_by_choice;
static_assert(partition_pivot_shift + partition_place_bits <= 64);

// Zero until build_tables_once() has first returned; then filled, and never written again. Constant
// initialised, so that it exists, empty, before any code of any translation unit runs.
extern constinit WriteTables write_tables;

// Builds the tables on its first call, whatever the order in which the program's static objects
// start. Every entry to the sort calls it before it can read them.
void build_tables_once();

}  // namespace simulation::sort
