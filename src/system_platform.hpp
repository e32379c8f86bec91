// SPDX-License-Identifier: MIT
// The real console and clock of the system the program runs on. Constructing it prepares the
// streams once (text mode where the system has one; a closed pipe as an ordinary failed write).
#pragma once

#include <chrono>

#include "platform.hpp"

namespace frequenza {

class SystemPlatform final : public Platform {
 public:
  SystemPlatform();

  std::size_t read_input(char* buffer, std::size_t capacity) override;
  bool write_output(const char* data, std::size_t size) override;
  bool write_error(const char* data, std::size_t size) override;
  bool output_is_terminal() override { return output_is_terminal_; }
  std::int64_t seconds_since_1970() override {
    const auto now = std::chrono::system_clock::now().time_since_epoch();
    return std::chrono::duration_cast<std::chrono::seconds>(now).count();
  }

 private:
  bool output_is_terminal_;
};

}  // namespace frequenza
