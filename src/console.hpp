// SPDX-License-Identifier: MIT
// The console: buffered standard output with the program's flushing rules, and standard
// input read by the program's own rules for whole numbers and for the closing character.
// Both sit on a Platform's byte functions and allocate nothing, so a run can come from memory.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

#include "platform.hpp"

namespace frequenza {

// Buffered standard output in a fixed buffer. On a terminal every item is flushed at once; a
// failed write puts the output into an error state in which every later write is skipped.
class ConsoleOutput {
 public:
  // Output is passed on once this much is buffered, as a stream buffer would.
  static constexpr std::size_t capacity = 4096;

  ConsoleOutput(Platform& platform, bool is_terminal);

  // Each text and each number is one item, flushed at once on a terminal.
  void write(std::string_view text);
  void write(std::int32_t number);
  void write_quotient(double value);
  void flush();

 private:
  Platform& platform_;
  bool terminal_;
  bool failed_ = false;
  std::size_t size_ = 0;
  std::array<char, capacity> buffer_{};
};

// How a read of a whole number ended.
enum class ReadOutcome {
  number,     // a number was read
  no_digits,  // the read got past the white space and found no digit: the value is 0
  no_input,   // the read stopped before a number could start: the input had ended or failed
};

struct NumberRead {
  ReadOutcome outcome;
  std::int32_t value;

  friend bool operator==(const NumberRead&, const NumberRead&) = default;
};

// Standard input, tied to the output: every read that starts flushes the output first.
// Once a read fails or meets the end of input, every later read fails at once; a 0x1A byte
// ends the input for good.
class ConsoleInput {
 public:
  ConsoleInput(Platform& platform, ConsoleOutput& tied);

  // A whole number: optional sign right before it, base from its prefix, wrapping modulo 2^32.
  NumberRead read_number();
  // The first character that is not white space, or nothing at the end of input.
  std::optional<char> read_character();

 private:
  static constexpr int end = -1;
  // read_base's answer for a number that is a lone "0".
  static constexpr std::uint32_t lone_zero = 0;

  bool start_read();          // the checks shared by both reads, up to the first non-blank
  std::uint32_t read_base();  // consumes the prefix "0" or "0x" and gives the base
  int peek();
  void advance() { ++position_; }
  NumberRead fail_at_digit();

  Platform& platform_;
  ConsoleOutput& tied_;
  // Set by a read that failed or met the end of input; nothing clears it. The end-of-input
  // and failed conditions always come together here, so one flag holds both.
  bool failed_ = false;
  bool source_ended_ = false;
  std::array<char, 4096> chunk_{};
  std::size_t position_ = 0;
  std::size_t length_ = 0;
};

}  // namespace frequenza
