// SPDX-License-Identifier: MIT
#include "run.hpp"

#include <array>
#include <initializer_list>
#include <memory>
#include <new>
#include <string_view>

#include "console.hpp"
#include "numbers.hpp"
#include "sentinel.hpp"
#include "simulation/random_draws.hpp"
#include "simulation/trials.hpp"

namespace frequenza {
namespace {

// The number of trials when none is typed.
constexpr std::int32_t preset_trial_count = 10'000'000;

constexpr std::string_view banner[] = {
    "Programma per il calcolo della frequenza per cui\n",
    "in un insieme di N elementi, estraendone K con rimessa,\n",
    "se ne ottengano al massimo esattamente Z uguali.\n\n\n",
    "Stima per simulazione: ogni prova estrae K valori, li ordina\n",
    "e conta la prova se il gruppo piu' numeroso di valori uguali ne ha Z.\n\n\n",
};

struct Question {
  std::string_view prompt;
  std::string_view subject;  // what the message names when the answer cannot be read
};

constexpr std::array<Question, 4> questions = {{
    {"Digitare il numero di prove: ", "il numero di prove"},
    {"Digitare il numero N: ", "il numero N"},
    {"Digitare il numero K: ", "il numero K"},
    {"Digitare il numero Z: ", "il numero Z"},
}};

constexpr std::string_view progress_line = "\n\n Sto calcolando....... \n\n\n";
// A refusal follows a prompt, which ends without a line end: on a screen that shows both streams
// its message starts on a line of its own.
constexpr std::string_view cannot_read = "\nErrore: impossibile leggere ";
constexpr std::string_view K_out_of_range =
    "\nErrore: K deve essere compreso tra 0 e 1073741822.\n";
constexpr std::string_view abnormal_termination = "\nAbnormal program termination\n";
constexpr std::string_view closing_prompt =
    "\n\nInserire un numero e digitare invio per terminare...";

// Writes a message to standard error, piece by piece, as the console has nothing to add.
void tell(Platform& platform, std::initializer_list<std::string_view> pieces) {
  for (const std::string_view piece : pieces) platform.write_error(piece.data(), piece.size());
}

// The dialogue up to the reads; a refusal has its message written, and what was written stays.
Answers dialogue(Platform& platform, ConsoleOutput& out, ConsoleInput& in) {
  for (const std::string_view piece : banner) out.write(piece);
  Answers a{.trial_count = preset_trial_count};
  std::int32_t* const typed[] = {&a.trial_count, &a.N, &a.K, &a.Z};
  for (std::size_t q = 0; q < questions.size(); ++q) {
    out.write(questions[q].prompt);
    const NumberRead read = in.read_number();
    if (read.outcome != ReadOutcome::number) {
      out.flush();
      tell(platform, {cannot_read, questions[q].subject, ".\n"});
      return {.status = refused};
    }
    *typed[q] = read.value;
  }
  if (a.K < 0 || a.K > largest_K) {
    out.flush();
    tell(platform, {K_out_of_range});
    return {.status = refused};
  }
  return a;
}

// The draws buffer of K+1 elements with its sentinel slot set; null when memory is short.
std::unique_ptr<std::int32_t[]> obtain_draws(std::int32_t N, std::int32_t K) {
  const auto size = static_cast<std::size_t>(K) + 1;
  std::unique_ptr<std::int32_t[]> draws(new (std::nothrow) std::int32_t[size]);
  if (draws) draws[size - 1] = sentinel_for(N);
  return draws;
}

void write_report(ConsoleOutput& out, std::int32_t N, std::int32_t K, std::int32_t Z,
                  std::int32_t hit_count, std::int32_t trial_count) {
  out.write("La frequenza per cui in un insieme di ");
  out.write(N);
  out.write(" elementi, estraendone ");
  out.write(K);
  out.write(" con rimessa ");
  out.write("se ne ottengano al massimo esattamente ");
  out.write(Z);
  out.write(" uguali, e': ");
  out.write(hit_count);
  out.write(" / ");
  out.write(trial_count);
  out.write(" = ");
  out.write_quotient(quotient(hit_count, trial_count));
  out.write("\n");
  out.flush();
}

}  // namespace

Answers read_answers(Platform& platform) {
  ConsoleOutput out(platform, platform.output_is_terminal());
  ConsoleInput in(platform, out);
  return dialogue(platform, out, in);
}

int run(Platform& platform) {
  ConsoleOutput out(platform, platform.output_is_terminal());
  ConsoleInput in(platform, out);
  const Answers a = dialogue(platform, out, in);
  if (a.status != completed) return a.status;

  out.write(progress_line);
  const std::unique_ptr<std::int32_t[]> draws = obtain_draws(a.N, a.K);
  if (!draws) {
    // What is still buffered, the progress line on a pipe, is not written.
    tell(platform, {abnormal_termination});
    return no_memory;
  }
  simulation::seed_random(static_cast<std::uint32_t>(platform.seconds_since_1970()));
  const std::int32_t hit_count = simulation::count_hits(a.trial_count, a.N, a.K, a.Z, draws.get());
  write_report(out, a.N, a.K, a.Z, hit_count, a.trial_count);

  out.write(closing_prompt);
  in.read_character();
  out.flush();
  return completed;
}

}  // namespace frequenza
