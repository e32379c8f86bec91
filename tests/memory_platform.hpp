// SPDX-License-Identifier: MIT
// A platform in memory: typed input served in chunks, every text written kept, a fixed clock.
// Whole runs and the console are driven through it.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "dialogue_texts.hpp"
#include "platform.hpp"
#include "run.hpp"

namespace dialogue {

class MemoryPlatform : public frequenza::Platform {
 public:
  // `chunks` arrive one per read, as lines from a terminal do (a chunk longer than the reader's
  // buffer over several reads); the clock gives a reading whose low 32 bits are `seed`.
  explicit MemoryPlatform(std::vector<std::string> chunks, bool terminal = false,
                          std::uint32_t seed = 2)
      : chunks_(std::move(chunks)), terminal_(terminal), seed_(seed) {}

  std::size_t read_input(char* buffer, std::size_t capacity) override {
    out_at_read.push_back(out);
    if (chunks_read == chunks_.size()) return 0;
    const std::string& chunk = chunks_[chunks_read];
    const std::size_t n = chunk.copy(buffer, capacity, offset_);
    offset_ += n;
    if (offset_ == chunk.size()) {
      ++chunks_read;
      offset_ = 0;
    }
    return n;
  }
  bool write_output(const char* data, std::size_t size) override {
    writes.emplace_back(data, size);
    out.append(data, size);
    return !fail_output;
  }
  bool write_error(const char* data, std::size_t size) override {
    err.append(data, size);
    return true;
  }
  bool output_is_terminal() override { return terminal_; }
  std::int64_t seconds_since_1970() override {
    ++clock_reads;
    return std::int64_t{0x100000000} + seed_;  // only the low 32 bits seed the generator
  }

  int status = -1;  // the exit status of the run, once it has run
  std::string out;
  std::string err;
  std::vector<std::string> writes;       // each call that reached standard output
  std::size_t chunks_read = 0;           // input chunks handed over in full
  std::vector<std::string> out_at_read;  // what standard output had received at each read
  int clock_reads = 0;
  bool fail_output = false;  // every write to standard output fails

 private:
  std::vector<std::string> chunks_;
  std::size_t offset_ = 0;
  bool terminal_;
  std::uint32_t seed_;
};

// One whole run on `chunks`: the platform, with the run's exit status, as the run left it.
using Outcome = MemoryPlatform;
inline Outcome run_on(std::vector<std::string> chunks, bool terminal = false,
                      std::uint32_t seed = 2) {
  MemoryPlatform platform(std::move(chunks), terminal, seed);
  platform.status = frequenza::run(platform);
  return platform;
}

// The report line of a run, found between the progress line and the closing prompt.
inline std::string report_of(const Outcome& o) {
  const auto start = o.out.find(progress);
  const auto end = o.out.find(closing);
  if (start == std::string::npos || end == std::string::npos) return "(no report)";
  return o.out.substr(start + progress.size(), end - start - progress.size());
}

}  // namespace dialogue
