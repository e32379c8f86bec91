// SPDX-License-Identifier: MIT
// The report line that a run gives for the typed input on standard input when its clock reads
// each second from FIRST to LAST, one line each: what a program started in those seconds must
// print. Usage: report_at FIRST LAST
#include <cstdint>
#include <iostream>
#include <iterator>
#include <string>

#include "run.hpp"
#include "text_platform.hpp"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::cerr << "usage: report_at FIRST LAST < typed\n";
    return 2;
  }
  const std::string typed{std::istreambuf_iterator<char>(std::cin), {}};
  const std::int64_t first = std::stoll(argv[1]);
  const std::int64_t last = std::stoll(argv[2]);
  for (std::int64_t second = first; second <= last; ++second) {
    dialogue::TextPlatform platform(typed, SIZE_MAX, second);
    frequenza::run(platform);
    const auto start = platform.out.find("La frequenza");
    if (start == std::string::npos) return 1;
    std::cout << platform.out.substr(start, platform.out.find('\n', start) - start) << '\n';
  }
  return 0;
}
