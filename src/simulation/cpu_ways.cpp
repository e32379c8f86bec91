// SPDX-License-Identifier: MIT
#include "cpu_ways.hpp"

namespace simulation {
namespace {

#if defined(SIMULATION_X86_WAYS)
// __builtin_cpu_supports takes one feature name, as a literal: the list's names are spread
// over calls joined by &&, up to nine of them.
#define SIMULATION_SUPPORTS(feature) __builtin_cpu_supports(#feature)
#define SIMULATION_ALL_1(a) SIMULATION_SUPPORTS(a)
#define SIMULATION_ALL_2(a, ...) SIMULATION_SUPPORTS(a) && SIMULATION_ALL_1(__VA_ARGS__)
#define SIMULATION_ALL_3(a, ...) SIMULATION_SUPPORTS(a) && SIMULATION_ALL_2(__VA_ARGS__)
#define SIMULATION_ALL_4(a, ...) SIMULATION_SUPPORTS(a) && SIMULATION_ALL_3(__VA_ARGS__)
#define SIMULATION_ALL_5(a, ...) SIMULATION_SUPPORTS(a) && SIMULATION_ALL_4(__VA_ARGS__)
#define SIMULATION_ALL_6(a, ...) SIMULATION_SUPPORTS(a) && SIMULATION_ALL_5(__VA_ARGS__)
#define SIMULATION_ALL_7(a, ...) SIMULATION_SUPPORTS(a) && SIMULATION_ALL_6(__VA_ARGS__)
#define SIMULATION_ALL_8(a, ...) SIMULATION_SUPPORTS(a) && SIMULATION_ALL_7(__VA_ARGS__)
#define SIMULATION_ALL_9(a, ...) SIMULATION_SUPPORTS(a) && SIMULATION_ALL_8(__VA_ARGS__)
#define SIMULATION_PICK(_1, _2, _3, _4, _5, _6, _7, _8, _9, name, ...) name
#define SIMULATION_SUPPORTS_ALL_OF(...)                                                   \
  SIMULATION_PICK(__VA_ARGS__, SIMULATION_ALL_9, SIMULATION_ALL_8, SIMULATION_ALL_7,      \
                  SIMULATION_ALL_6, SIMULATION_ALL_5, SIMULATION_ALL_4, SIMULATION_ALL_3, \
                  SIMULATION_ALL_2, SIMULATION_ALL_1, unused)                             \
  (__VA_ARGS__)
#define SIMULATION_SUPPORTS_ALL(list) SIMULATION_SUPPORTS_ALL_OF(list)

bool processor_has(Way way) {
  __builtin_cpu_init();
  switch (way) {
    case Way::avx2:
      return SIMULATION_SUPPORTS_ALL(SIMULATION_AVX2_FEATURES);
    case Way::avx512:
      return SIMULATION_SUPPORTS_ALL(SIMULATION_AVX512_FEATURES);
    default:
      return true;
  }
}
#else
bool processor_has(Way way) {
  return way == Way::baseline;
}
#endif

}  // namespace

std::string_view name_of(Way way) {
  switch (way) {
    case Way::avx2:
      return "avx2";
    case Way::avx512:
      return "avx512";
    default:
      return "baseline";
  }
}

bool available(Way way) {
  static const std::array<bool, all_ways.size()> has = [] {
    std::array<bool, all_ways.size()> each{};
    for (const Way w : all_ways) each[static_cast<std::size_t>(w)] = processor_has(w);
    return each;
  }();
  return has[static_cast<std::size_t>(way)];
}

Way best_way() {
  static const Way best = available(Way::avx512) ? Way::avx512
                          : available(Way::avx2) ? Way::avx2
                                                 : Way::baseline;
  return best;
}

}  // namespace simulation
