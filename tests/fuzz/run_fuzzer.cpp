// SPDX-License-Identifier: MIT
// A fuzz target for everything that reads input: arbitrary bytes as the typed input of a whole
// run in memory, with a fixed clock. Inputs whose numbers would need more than a small amount of
// work are checked up to the end of the dialogue only. Any broken property aborts.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "numbers.hpp"
#include "run.hpp"
#include "text_platform.hpp"

namespace {

using dialogue::TextPlatform;

// Any fixed reading of the clock: the same input then always draws the same values.
constexpr std::int64_t fixed_clock = 1'765'000'000;
// The most draws, trials times K, that one input may cost.
constexpr std::int64_t work_cap = 100'000;

constexpr std::string_view banner_and_first_prompt =
    "Programma per il calcolo della frequenza per cui\n"
    "in un insieme di N elementi, estraendone K con rimessa,\n"
    "se ne ottengano al massimo esattamente Z uguali.\n\n\n"
    "Stima per simulazione: ogni prova estrae K valori, li ordina\n"
    "e conta la prova se il gruppo piu' numeroso di valori uguali ne ha Z.\n\n\n"
    "Digitare il numero di prove: ";
constexpr std::string_view refusals[] = {
    "\nErrore: impossibile leggere il numero di prove.\n",
    "\nErrore: impossibile leggere il numero N.\n",
    "\nErrore: impossibile leggere il numero K.\n",
    "\nErrore: impossibile leggere il numero Z.\n",
    "\nErrore: K deve essere compreso tra 0 e 1073741822.\n",
};
constexpr std::string_view report_start = "La frequenza per cui in un insieme di ";

void require(bool holds, const char* property, std::string_view input) {
  if (holds) return;
  std::fprintf(stderr, "broken: %s\ninput (%zu bytes): ", property, input.size());
  for (const char c : input) std::fprintf(stderr, "\\x%02x", static_cast<unsigned char>(c));
  std::fprintf(stderr, "\n");
  std::abort();
}

bool one_of_the_refusals(const std::string& err) {
  for (const std::string_view r : refusals)
    if (err == r) return true;
  return false;
}

std::string report_line(const frequenza::Answers& a, std::int32_t hits) {
  std::string line(report_start);
  line += frequenza::format_whole(a.N).view();
  line += " elementi, estraendone ";
  line += frequenza::format_whole(a.K).view();
  line += " con rimessa se ne ottengano al massimo esattamente ";
  line += frequenza::format_whole(a.Z).view();
  line += " uguali, e': ";
  line += frequenza::format_whole(hits).view();
  line += " / ";
  line += frequenza::format_whole(a.trial_count).view();
  line += " = ";
  line += frequenza::format_quotient(frequenza::quotient(hits, a.trial_count)).view();
  return line + "\n";
}

// On a completed run: one report line, with the numbers read and the quotient of its counts.
void check_report(const TextPlatform& p, const frequenza::Answers& a, std::string_view input) {
  const std::size_t at = p.out.find(report_start);
  require(at != std::string::npos, "a completed run writes a report", input);
  require(p.out.find(report_start, at + 1) == std::string::npos, "one report only", input);
  const std::size_t hits_at = p.out.find("e': ", at) + 4;
  const auto hits = static_cast<std::int32_t>(std::strtol(p.out.c_str() + hits_at, nullptr, 10));
  require(hits >= 0 && (hits <= a.trial_count || a.trial_count <= 0), "hits within the trials",
          input);
  const std::string expected = report_line(a, hits);
  require(p.out.compare(at, expected.size(), expected) == 0, "the report's numbers", input);
  require(p.err.empty(), "nothing on standard error", input);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  TextPlatform dialogue_only(input, size + 1, fixed_clock);
  const frequenza::Answers a = frequenza::read_answers(dialogue_only);
  require(dialogue_only.out.starts_with(banner_and_first_prompt), "banner and prompt", input);
  require(a.status == frequenza::completed || one_of_the_refusals(dialogue_only.err),
          "a refusal says why in one message", input);
  const std::int64_t trials = a.trial_count > 0 ? a.trial_count : 0;
  const std::int64_t draws = a.K > 1 ? a.K : 1;
  if (a.status == frequenza::completed && (a.K > work_cap || trials * draws > work_cap)) return 0;

  TextPlatform whole(input, size + 1, fixed_clock);
  const int status = frequenza::run(whole);
  require(status == frequenza::completed || status == frequenza::refused ||
              status == frequenza::no_memory,
          "exit status 0, 1 or 3", input);
  require(status == a.status, "the dialogue ends as the whole run does", input);
  if (status == frequenza::refused) {
    require(one_of_the_refusals(whole.err), "one refusal message", input);
    require(whole.out == dialogue_only.out, "a refusal writes the dialogue only", input);
  }
  if (status == frequenza::completed) check_report(whole, a, input);

  TextPlatform byte_by_byte(input, 1, fixed_clock);
  require(frequenza::run(byte_by_byte) == status, "the same status a second time", input);
  require(byte_by_byte.out == whole.out && byte_by_byte.err == whole.err,
          "the same bytes a second time, a byte at a time", input);
  return 0;
}
