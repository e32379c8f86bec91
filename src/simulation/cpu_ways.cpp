// SPDX-License-Identifier: MIT
// The one place that asks the processor which ways it can take.
#include "cpu_ways.hpp"

#include <algorithm>
#include <cstddef>

namespace simulation {
namespace {

// The names of a feature list "a,b,c", at compile time.
constexpr std::size_t count_of(std::string_view list) {
  // One more than the commas: "a,b,c" has two and gives 3. An empty list would still count as one
  // name.
  return 1 + static_cast<std::size_t>(std::count(list.begin(), list.end(), ','));
}

// Cuts one name off the front per step. For "a,bc" the first step takes "a" and leaves "bc"; the
// second finds no comma, so the end is clamped to the size, 2, and the rest becomes empty.
template <std::size_t count>
constexpr std::array<std::string_view, count> names_of(std::string_view list) {
  std::array<std::string_view, count> names{};
  for (std::size_t n = 0; n < count; ++n) {
    const std::size_t end = std::min(list.find(','), list.size());
    names[n] = list.substr(0, end);
    // Skips the comma too; after the last name there is none, and the clamp keeps the prefix
    // within the view.
    list.remove_prefix(std::min(end + 1, list.size()));
  }
  return names;
}

constexpr std::string_view avx2_list = SIMULATION_FEATURE_STRING(SIMULATION_AVX2_FEATURES);
constexpr std::string_view avx512_list = SIMULATION_FEATURE_STRING(SIMULATION_AVX512_FEATURES);
// The count is a template argument, so it has to be known at compile time. The names are views
// into the string literal, which lasts as long as the program.
constexpr auto avx2_features = names_of<count_of(avx2_list)>(avx2_list);
constexpr auto avx512_features = names_of<count_of(avx512_list)>(avx512_list);

#if defined(SIMULATION_X86_WAYS)
// What the processor says of one feature.
struct Answer {
  std::string_view feature;
  bool has;
};

// __builtin_cpu_supports takes one feature name, as a literal: the AVX-512 way's list, which
// holds the AVX2 way's, asked name by name, up to nine of them.
#define SIMULATION_ASK(feature)                     \
  Answer {                                          \
#feature, __builtin_cpu_supports(#feature) != 0 \
  }
#define SIMULATION_EACH_1(a) SIMULATION_ASK(a)
#define SIMULATION_EACH_2(a, ...) SIMULATION_ASK(a), SIMULATION_EACH_1(__VA_ARGS__)
#define SIMULATION_EACH_3(a, ...) SIMULATION_ASK(a), SIMULATION_EACH_2(__VA_ARGS__)
#define SIMULATION_EACH_4(a, ...) SIMULATION_ASK(a), SIMULATION_EACH_3(__VA_ARGS__)
#define SIMULATION_EACH_5(a, ...) SIMULATION_ASK(a), SIMULATION_EACH_4(__VA_ARGS__)
#define SIMULATION_EACH_6(a, ...) SIMULATION_ASK(a), SIMULATION_EACH_5(__VA_ARGS__)
#define SIMULATION_EACH_7(a, ...) SIMULATION_ASK(a), SIMULATION_EACH_6(__VA_ARGS__)
#define SIMULATION_EACH_8(a, ...) SIMULATION_ASK(a), SIMULATION_EACH_7(__VA_ARGS__)
#define SIMULATION_EACH_9(a, ...) SIMULATION_ASK(a), SIMULATION_EACH_8(__VA_ARGS__)
// Yields its tenth argument. The names push the SIMULATION_EACH_ list to the right, so three names
// put SIMULATION_EACH_3 in tenth place; `unused` leaves something for the trailing dots when there
// is a single name.
#define SIMULATION_PICK(_1, _2, _3, _4, _5, _6, _7, _8, _9, name, ...) name
#define SIMULATION_ASK_EACH_OF(...)                                                           \
  SIMULATION_PICK(__VA_ARGS__, SIMULATION_EACH_9, SIMULATION_EACH_8, SIMULATION_EACH_7,       \
                  SIMULATION_EACH_6, SIMULATION_EACH_5, SIMULATION_EACH_4, SIMULATION_EACH_3, \
                  SIMULATION_EACH_2, SIMULATION_EACH_1, unused)                               \
  (__VA_ARGS__)
// This extra step expands a macro given as `list` into separate names before they are counted;
// passed directly, it would count as one argument.
#define SIMULATION_ASK_EACH(list) SIMULATION_ASK_EACH_OF(list)

bool processor_has_feature(std::string_view feature) {
  // Asked once, on the first call, and kept. __builtin_cpu_init comes first because the queries
  // depend on what it records, and this may run before static constructors have.
  static const std::array<Answer, avx512_features.size()> answers = [] {
    __builtin_cpu_init();
    return std::array<Answer, avx512_features.size()>{
        SIMULATION_ASK_EACH(SIMULATION_AVX512_FEATURES)};
  }();
  // A name outside the AVX-512 list has no answer here and counts as missing.
  return std::any_of(answers.begin(), answers.end(),
                     [feature](const Answer& a) { return a.feature == feature && a.has; });
}

bool processor_has(Way way) {
#if defined(SIMULATION_EMULATE_AVX512)
  // The emulated build runs on the baseline target, so this way needs nothing from the processor;
  // the other ways are still asked about.
  if (way == Way::avx512) return true;
#endif
  return can_take(way, processor_has_feature);
}
#else
bool processor_has(Way way) {
  return way == Way::baseline;
}
#endif

}  // namespace

// The spans point at constants of static storage, so callers may keep them. The baseline needs no
// features and gets an empty span.
std::span<const std::string_view> features_of(Way way) {
  switch (way) {
    case Way::avx2:
      return avx2_features;
    case Way::avx512:
      return avx512_features;
    default:
      return {};
  }
}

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

// All ways are settled on the first call, and later calls only look up the table. A way's numeric
// value is its index, so each value must be below all_ways.size().
bool available(Way way) {
  static const std::array<bool, all_ways.size()> has = [] {
    std::array<bool, all_ways.size()> each{};
    for (const Way w : all_ways) each[static_cast<std::size_t>(w)] = processor_has(w);
    return each;
  }();
  return has[static_cast<std::size_t>(way)];
}

Way best_way() {
  // Tried from the most demanding down: a processor with both AVX-512 and AVX2 gets avx512. The
  // choice is then fixed for the life of the process.
  static const Way best = available(Way::avx512) ? Way::avx512
                          : available(Way::avx2) ? Way::avx2
                                                 : Way::baseline;
  return best;
}

}  // namespace simulation
