// SPDX-License-Identifier: MIT
#include "console.hpp"

#include <cstring>

#include "numbers.hpp"

namespace frequenza {
namespace {

// Ctrl+Z: the console's end-of-input character.
constexpr unsigned char end_of_input_byte = 0x1A;

// The range from tab to carriage return also takes in newline, vertical tab and form feed; end,
// being -1, is not white space.
constexpr bool is_white_space(int c) {
  return c == ' ' || (c >= '\t' && c <= '\r');
}

// The value of c as a digit of base, or -1 when it is not one.
constexpr int digit_value(int c, std::uint32_t base) {
  int value = -1;
  if (c >= '0' && c <= '9') value = c - '0';
  if (base == 16 && c >= 'a' && c <= 'f') value = c - 'a' + 10;
  if (base == 16 && c >= 'A' && c <= 'F') value = c - 'A' + 10;
  // The bound rejects '8' in base 8, and end gives -1 too, so digit loops stop at the end of
  // input.
  return value >= 0 && static_cast<std::uint32_t>(value) < base ? value : -1;
}

}  // namespace

ConsoleOutput::ConsoleOutput(Platform& platform, bool is_terminal)
    : platform_(platform), terminal_(is_terminal) {}

void ConsoleOutput::write(std::int32_t number) {
  write(format_whole(number).view());
}

void ConsoleOutput::write_quotient(double value) {
  write(format_quotient(value).view());
}

void ConsoleOutput::write(std::string_view text) {
  if (failed_) return;
  // Buffered text goes out before it would overflow, which keeps the order: with 4000 bytes held,
  // a text of 200 flushes first and then starts the buffer afresh.
  if (size_ + text.size() > capacity) flush();
  if (text.size() > capacity) {
    // Too long to buffer: passed on directly, after what was buffered before it.
    if (!failed_ && !platform_.write_output(text.data(), text.size())) failed_ = true;
    return;
  }
  std::memcpy(buffer_.data() + size_, text.data(), text.size());
  size_ += text.size();
  if (terminal_ || size_ == capacity) flush();
}

void ConsoleOutput::flush() {
  if (!failed_ && size_ > 0 && !platform_.write_output(buffer_.data(), size_)) failed_ = true;
  // Reset even after a failed write, so size_ never exceeds capacity and the copy in write stays
  // within the buffer.
  size_ = 0;
}

ConsoleInput::ConsoleInput(Platform& platform, ConsoleOutput& tied)
    : platform_(platform), tied_(tied) {}

// Looks without consuming and refills only when the chunk is used up, so advance may follow only a
// peek that did not return end.
int ConsoleInput::peek() {
  if (position_ == length_) {
    if (source_ended_) return end;
    position_ = 0;
    length_ = platform_.read_input(chunk_.data(), chunk_.size());
    if (length_ == 0) {
      source_ended_ = true;
      return end;
    }
  }
  const auto c = static_cast<unsigned char>(chunk_[position_]);
  if (c == end_of_input_byte) {
    // Everything from here on is past the end of the input.
    source_ended_ = true;
    // Equal positions send every later peek to the source_ended_ check, so the rest of the chunk
    // is never seen.
    position_ = length_ = 0;
    return end;
  }
  return c;
}

bool ConsoleInput::start_read() {
  if (failed_) return false;
  tied_.flush();
  for (int c = peek(); c != end; c = peek()) {
    if (!is_white_space(c)) return true;
    advance();
  }
  failed_ = true;
  return false;
}

NumberRead ConsoleInput::fail_at_digit() {
  failed_ = true;
  return {ReadOutcome::no_digits, 0};
}

// "0x1F" gives 16 with "1F" left, "017" gives 8 with "17" left, and "09" gives lone_zero with "9"
// left for the next read.
std::uint32_t ConsoleInput::read_base() {
  if (peek() != '0') return 10;
  advance();
  const int c = peek();
  if (c == 'x' || c == 'X') {
    advance();
    return 16;
  }
  // After "0" an octal digit starts an octal number; anything else, "8" included, is left.
  return digit_value(c, 8) >= 0 ? 8 : lone_zero;
}

NumberRead ConsoleInput::read_number() {
  if (!start_read()) return {ReadOutcome::no_input, 0};
  const int sign = peek();
  if (sign == '+' || sign == '-') advance();
  const std::uint32_t base = read_base();
  if (base == lone_zero) return {ReadOutcome::number, 0};
  // A bare sign or "0x" fails here with its characters already consumed.
  if (digit_value(peek(), base) < 0) return fail_at_digit();
  std::uint32_t value = 0;
  for (int digit = 0; (digit = digit_value(peek(), base)) >= 0; advance()) {
    // Unsigned arithmetic wraps without undefined behaviour: "4294967297" reads as 1.
    value = value * base + static_cast<std::uint32_t>(digit);
  }
  if (sign == '-') value = 0U - value;
  return {ReadOutcome::number, static_cast<std::int32_t>(value)};
}

std::optional<char> ConsoleInput::read_character() {
  if (!start_read()) return std::nullopt;
  // start_read's last peek loaded this character, so position_ is inside the chunk.
  const char c = chunk_[position_];
  advance();
  return c;
}

}  // namespace frequenza
