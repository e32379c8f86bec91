// SPDX-License-Identifier: MIT
// A platform that serves a fixed text as its input, at most `chunk` bytes a read, and keeps what
// is written in strings reserved up front, so that it allocates nothing once made.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform.hpp"

namespace dialogue {

class TextPlatform : public frequenza::Platform {
 public:
  explicit TextPlatform(std::string_view input, std::size_t chunk = SIZE_MAX,
                        std::int64_t clock = 5)
      : input_(input), chunk_(chunk), clock_(clock) {
    out.reserve(1 << 16);
    err.reserve(1 << 10);
  }
  std::size_t read_input(char* buffer, std::size_t capacity) override {
    const std::size_t n = input_.copy(buffer, capacity < chunk_ ? capacity : chunk_);
    input_.remove_prefix(n);
    return n;
  }
  bool write_output(const char* data, std::size_t size) override {
    out.append(data, size);
    return true;
  }
  bool write_error(const char* data, std::size_t size) override {
    err.append(data, size);
    return true;
  }
  bool output_is_terminal() override { return false; }
  std::int64_t seconds_since_1970() override { return clock_; }

  std::string out;
  std::string err;

 private:
  std::string_view input_;
  std::size_t chunk_;
  std::int64_t clock_;
};

}  // namespace dialogue
