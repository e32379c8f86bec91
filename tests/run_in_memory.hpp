// Whole runs of the program in memory: typed input in, every text written out, a fixed clock.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "dialogue_texts.hpp"
#include "run.hpp"

namespace dialogue {

struct Outcome {
  int status = -1;
  std::string out;
  std::string err;
  std::vector<std::string> writes;  // each call that reached standard output
  std::size_t chunks_read = 0;      // input chunks the run asked for
  int clock_reads = 0;
};

// One whole run: `chunks` arrive one per read, as lines from a terminal do; the clock gives
// a reading whose low 32 bits are `seed`.
inline Outcome run_on(std::vector<std::string> chunks, bool terminal = false,
                      std::uint32_t seed = 2) {
  Outcome o;
  frequenza::ConsoleStreams console{
      [&](char* buffer, std::size_t capacity) -> std::size_t {
        if (o.chunks_read == chunks.size()) return 0;
        const std::string& c = chunks[o.chunks_read++];
        return c.copy(buffer, capacity);
      },
      [&](const char* d, std::size_t n) {
        o.writes.emplace_back(d, n);
        o.out.append(d, n);
        return true;
      },
      terminal,
      [&](const char* d, std::size_t n) {
        o.err.append(d, n);
        return true;
      },
  };
  o.status = frequenza::run(console, [&] {
    ++o.clock_reads;
    return std::int64_t{0x100000000} + seed;  // only the low 32 bits seed the generator
  });
  return o;
}

// The report line of a run, found between the progress line and the closing prompt.
inline std::string report_of(const Outcome& o) {
  const auto start = o.out.find(progress);
  const auto end = o.out.find(closing);
  if (start == std::string::npos || end == std::string::npos) return "(no report)";
  return o.out.substr(start + progress.size(), end - start - progress.size());
}

}  // namespace dialogue
